-- Indexes that hold every column the reports and the account statements read, so that a
-- report over a year of a busy shop reads the indexes alone and never the wide rows behind
-- them. Each replaces a narrower index that it begins with, so a save or an approval keeps
-- about as many indexes up to date as before.

-- Documents of a date range in date order, with the status, the kind, the number the lines
-- join on and the partner (the first column serves every read by date).
DROP INDEX Xs_xsd_KPRQ;
CREATE INDEX Xs_xsd_Report ON Xs_xsd (KPRQ, XSZT, XSLB, XSDH, KHBH);
DROP INDEX Cg_jhd_KPRQ;
CREATE INDEX Cg_jhd_Report ON Cg_jhd (KPRQ, JHZT, JHLB, JHDH, CSBH);
-- The sales bills by number with the same columns: a ranking of named goods looks up the bill of
-- each of their lines (Xs_xsdmx_SPBH), which over a long period lie scattered over every bill.
-- One index more for each bill saved; a bill's lines keep as many as before.
CREATE INDEX Xs_xsd_Number ON Xs_xsd (XSDH, KPRQ, XSZT, XSLB, KHBH);

-- The lines of one document with the goods, discount, prices, quantity and amounts the report
-- statements group and sum: a line's price and price with tax tell on which basis it was
-- priced, and the amount with tax is what list prices are compared with on a line priced with
-- tax (the first column serves every read by document number).
CREATE INDEX Xs_xsdmx_Report ON Xs_xsdmx (XSDH, FLH, SPBH, ZK, DJ, HSDJ, SL, JE, JSHJ);
DROP INDEX Cg_jhdmx_JHDH;
CREATE INDEX Cg_jhdmx_Report ON Cg_jhdmx (JHDH, FLH, SPBH, ZK, DJ, HSDJ, SL, JE, JSHJ);

-- The account statements: the approved vouchers of one side per partner in date and number
-- order, with every column the summary sums and the detail lists.
DROP INDEX FzCw_Pzk_Statement;
CREATE INDEX FzCw_Pzk_Statement ON FzCw_Pzk (PZXZ, SH, KHBH, RQ, SYH, PZLX, JSFS, DFHJ, JFHJ, PZZY);
