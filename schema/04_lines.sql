-- Stock ledger, document vouchers, line-grid column layouts, document defaults,
-- packing methods and the customer price memory.
--
-- Money is MONEY_INT (ten-thousandths), quantities and rates REAL; every quantity
-- and amount defaults to 0 because posting and the other writers insert only the
-- columns they move and rely on the defaults for the rest.

-- Stock ledger: one row per period, goods, location, size (规格), colour, batch and work
-- order. QJ 0 marks the open period, year*100+month a closed one, 99999999 the
-- rows the stock repair parks while it runs. The six text parts are never NULL:
-- a part a writer leaves out is the empty text, so every writer that matches on
-- equality finds the row another writer made, and the key keeps concurrent first
-- postings of one key from creating twin rows.
CREATE TABLE Kc_kczz (
    QJ   INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QJ) = 'integer'),
    SPBH VARCHAR(30) COLLATE NOCASE NOT NULL,
    HWMC VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    SPGG VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    SPYS VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    SPPC VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    ZYDH VARCHAR(30) COLLATE NOCASE NOT NULL DEFAULT '',
    QCSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(QCSL) IN ('real', 'integer')),
    QCDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(QCDJ) = 'integer'),
    QCJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(QCJE) = 'integer'),
    LRSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(LRSL) IN ('real', 'integer')),
    LRDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(LRDJ) = 'integer'),
    LRJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(LRJE) = 'integer'),
    LCSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(LCSL) IN ('real', 'integer')),
    LCDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(LCDJ) = 'integer'),
    LCJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(LCJE) = 'integer'),
    FPSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(FPSL) IN ('real', 'integer')),
    PRIMARY KEY (QJ, SPBH, HWMC, SPGG, SPYS, SPPC, ZYDH)
);
-- Available stock per goods item of a period (QCSL + LRSL - LCSL - FPSL) is summed from this
-- index alone, without visiting the table: the goods catalogue lists it for the whole goods file.
CREATE INDEX Kc_kczz_stock ON Kc_kczz (QJ, SPBH, QCSL, LRSL, LCSL, FPSL);

-- Vouchers: one row per approved trade document (numbered with the document
-- number) and one per customer receipt or supplier payment. SYH is the key: the
-- voucher step deletes every row of a number before it inserts the new one.
CREATE TABLE FzCw_Pzk (
    SYH  VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    QJ   INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QJ) = 'integer'),
    PZLX VARCHAR(10) COLLATE NOCASE,
    PZXZ VARCHAR(10) COLLATE NOCASE,
    RQ   DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    -- The statements compare JSFS with '保证金'; a NULL would drop the row, so the
    -- document vouchers' "no settlement way" is the empty text.
    JSFS VARCHAR(20) COLLATE NOCASE NOT NULL DEFAULT '',
    JSPH VARCHAR(30) COLLATE NOCASE,
    YWDH VARCHAR(30) COLLATE NOCASE,
    KHBH VARCHAR(30) COLLATE NOCASE,
    GZBH VARCHAR(30) COLLATE NOCASE,
    JBRY VARCHAR(30) COLLATE NOCASE,
    BMMC VARCHAR(30) COLLATE NOCASE,
    SH   FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(SH) = 'integer' AND SH IN (0, 1)),
    GZ   FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(GZ) = 'integer' AND GZ IN (0, 1)),
    PZZY VARCHAR(100) COLLATE NOCASE,
    JFHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JFHJ) = 'integer'),
    DFHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(DFHJ) = 'integer'),
    SRY  VARCHAR(30) COLLATE NOCASE,
    -- Selected by the receipt, payment and statement queries; nothing writes them.
    PZZ  VARCHAR(10) COLLATE NOCASE,
    PZZH INTEGER CHECK (typeof(PZZH) IN ('integer', 'null')),
    FDJ  INTEGER CHECK (typeof(FDJ) IN ('integer', 'null')),
    SHY  VARCHAR(30) COLLATE NOCASE,
    GZY  VARCHAR(30) COLLATE NOCASE
);
-- Vouchers of one partner by date.
CREATE INDEX FzCw_Pzk_KHBH ON FzCw_Pzk (KHBH, RQ);
-- The account statements: the approved vouchers of one side, read per partner in date and
-- number order (the detail) or summed per partner (the summary), without a sort.
CREATE INDEX FzCw_Pzk_Statement ON FzCw_Pzk (PZXZ, SH, KHBH, RQ, SYH);
-- The receipt and payment lists: one type and approval state, in number order.
CREATE INDEX FzCw_Pzk_PZLX ON FzCw_Pzk (PZLX, SH, SYH);

-- Voucher lines: nothing adds them; a voucher's lines are deleted by SYH before
-- the voucher itself.
CREATE TABLE FzCw_Pzkmx (
    SYH  VARCHAR(30) COLLATE NOCASE,
    ZZKM VARCHAR(30) COLLATE NOCASE,
    KMMC VARCHAR(50) COLLATE NOCASE,
    DFJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(DFJE) = 'integer')
);
CREATE INDEX FzCw_Pzkmx_SYH ON FzCw_Pzkmx (SYH);

-- Line-grid column layout per document type: 23 rows, LM 1 to 23, per type. The
-- program only rewrites SHOW and ENTR; the layout walk relies on LM having no gaps.
CREATE TABLE SysFzLM (
    LX    VARCHAR(10) COLLATE NOCASE NOT NULL,
    LM    INTEGER NOT NULL CHECK (typeof(LM) = 'integer' AND LM BETWEEN 1 AND 23),
    LMMC  VARCHAR(20) COLLATE NOCASE NOT NULL,
    State FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(State) = 'integer' AND State IN (0, 1)),
    SHOW  FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(SHOW) = 'integer' AND SHOW IN (0, 1)),
    ENTR  FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(ENTR) = 'integer' AND ENTR IN (0, 1)),
    Width INTEGER NOT NULL DEFAULT 1000 CHECK (typeof(Width) = 'integer' AND Width >= 0),
    PRIMARY KEY (LX, LM)
);

-- Document defaults per document type: row '单价' (price level CsInt 0-6, tax
-- rate CsSing, prices-include-tax CsBo) and row '折扣' (default discount CsSing,
-- default location CsStr, ' ' for none). CsQs, CsDate and CsCurr are selected
-- but never used.
CREATE TABLE SysFzCs (
    QZ     VARCHAR(10) COLLATE NOCASE NOT NULL,
    CSMC   VARCHAR(20) COLLATE NOCASE NOT NULL,
    CsQs   VARCHAR(50) COLLATE NOCASE,
    CsStr  VARCHAR(30) COLLATE NOCASE,
    CsDate DATE_TEXT CHECK (CsDate IS NULL OR (typeof(CsDate) = 'text' AND CsDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    CsInt  INTEGER NOT NULL DEFAULT 0 CHECK (typeof(CsInt) = 'integer'),
    CsSing REAL NOT NULL DEFAULT 0 CHECK (typeof(CsSing) IN ('real', 'integer')),
    CsBo   FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(CsBo) = 'integer' AND CsBo IN (0, 1)),
    CsCurr MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CsCurr) = 'integer'),
    PRIMARY KEY (QZ, CSMC)
);

-- Packing methods offered in line-grid column 17.
CREATE TABLE FZFHFS (
    FHFS VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Customer price memory: the last agreed price per partner (customer or
-- supplier code) and goods.
CREATE TABLE Xs_Khbj (
    KHBH VARCHAR(30) COLLATE NOCASE NOT NULL,
    SPBH VARCHAR(30) COLLATE NOCASE NOT NULL,
    SL   REAL      NOT NULL DEFAULT 0 CHECK (typeof(SL) IN ('real', 'integer')),
    DJ   MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(DJ) = 'integer'),
    SAV  REAL      NOT NULL DEFAULT 0 CHECK (typeof(SAV) IN ('real', 'integer')),
    HSDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(HSDJ) = 'integer'),
    -- 100 is "no discount"; a row written without a discount must not price at 0.
    ZK   REAL      NOT NULL DEFAULT 100 CHECK (typeof(ZK) IN ('real', 'integer')),
    PRIMARY KEY (KHBH, SPBH)
);

-- Column layouts: identical for the four trade documents. Code, name, unit,
-- colour, size, quantity, the four prices and the amounts are shown; batch,
-- packing, packages, location (always the header's), work order and the cost
-- columns start hidden. Enter stops at code, quantity, unit price and discount.
-- XS
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 1, '货品编号', 1, 1, 1, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 2, '货品名称', 1, 1, 0, 2000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 3, '单位', 1, 1, 0, 600);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 4, '颜色', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 5, '规格', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 6, '数量', 1, 1, 1, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 7, '单价', 1, 1, 1, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 8, '税率(%)', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 9, '含税单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 10, '折扣(%)', 1, 1, 1, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 11, '折前单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 12, '金额', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 13, '税额', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 14, '价税合计', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 15, '折让金额', 1, 1, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 16, '批号', 1, 0, 0, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 17, '包装方式', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 18, '件数', 1, 0, 0, 700);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 19, '货位', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 20, '作业单号', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 21, '成本单价', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 22, '成本金额', 1, 0, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XS', 23, '毛利', 1, 0, 0, 1200);
-- XT
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 1, '货品编号', 1, 1, 1, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 2, '货品名称', 1, 1, 0, 2000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 3, '单位', 1, 1, 0, 600);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 4, '颜色', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 5, '规格', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 6, '数量', 1, 1, 1, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 7, '单价', 1, 1, 1, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 8, '税率(%)', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 9, '含税单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 10, '折扣(%)', 1, 1, 1, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 11, '折前单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 12, '金额', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 13, '税额', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 14, '价税合计', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 15, '折让金额', 1, 1, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 16, '批号', 1, 0, 0, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 17, '包装方式', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 18, '件数', 1, 0, 0, 700);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 19, '货位', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 20, '作业单号', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 21, '成本单价', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 22, '成本金额', 1, 0, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('XT', 23, '毛利', 1, 0, 0, 1200);
-- JH
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 1, '货品编号', 1, 1, 1, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 2, '货品名称', 1, 1, 0, 2000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 3, '单位', 1, 1, 0, 600);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 4, '颜色', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 5, '规格', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 6, '数量', 1, 1, 1, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 7, '单价', 1, 1, 1, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 8, '税率(%)', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 9, '含税单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 10, '折扣(%)', 1, 1, 1, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 11, '折前单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 12, '金额', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 13, '税额', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 14, '价税合计', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 15, '折让金额', 1, 1, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 16, '批号', 1, 0, 0, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 17, '包装方式', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 18, '件数', 1, 0, 0, 700);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 19, '货位', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 20, '作业单号', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 21, '成本单价', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 22, '成本金额', 1, 0, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JH', 23, '毛利', 1, 0, 0, 1200);
-- JT
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 1, '货品编号', 1, 1, 1, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 2, '货品名称', 1, 1, 0, 2000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 3, '单位', 1, 1, 0, 600);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 4, '颜色', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 5, '规格', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 6, '数量', 1, 1, 1, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 7, '单价', 1, 1, 1, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 8, '税率(%)', 1, 1, 0, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 9, '含税单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 10, '折扣(%)', 1, 1, 1, 800);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 11, '折前单价', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 12, '金额', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 13, '税额', 1, 1, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 14, '价税合计', 1, 1, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 15, '折让金额', 1, 1, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 16, '批号', 1, 0, 0, 900);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 17, '包装方式', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 18, '件数', 1, 0, 0, 700);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 19, '货位', 1, 0, 0, 1000);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 20, '作业单号', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 21, '成本单价', 1, 0, 0, 1100);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 22, '成本金额', 1, 0, 0, 1200);
INSERT INTO SysFzLM (LX, LM, LMMC, State, SHOW, ENTR, Width) VALUES ('JT', 23, '毛利', 1, 0, 0, 1200);

-- Document defaults: sales price from JG1, purchase price from JG2, both taken
-- as prices that include the 13 % VAT, no discount, location 仓库.
INSERT INTO SysFzCs (QZ, CSMC, CsInt, CsSing, CsBo) VALUES ('XS', '单价', 1, 13, 1);
INSERT INTO SysFzCs (QZ, CSMC, CsStr, CsInt, CsSing, CsBo) VALUES ('XS', '折扣', '仓库', 0, 100, 0);
INSERT INTO SysFzCs (QZ, CSMC, CsInt, CsSing, CsBo) VALUES ('XT', '单价', 1, 13, 1);
INSERT INTO SysFzCs (QZ, CSMC, CsStr, CsInt, CsSing, CsBo) VALUES ('XT', '折扣', '仓库', 0, 100, 0);
INSERT INTO SysFzCs (QZ, CSMC, CsInt, CsSing, CsBo) VALUES ('JH', '单价', 2, 13, 1);
INSERT INTO SysFzCs (QZ, CSMC, CsStr, CsInt, CsSing, CsBo) VALUES ('JH', '折扣', '仓库', 0, 100, 0);
INSERT INTO SysFzCs (QZ, CSMC, CsInt, CsSing, CsBo) VALUES ('JT', '单价', 2, 13, 1);
INSERT INTO SysFzCs (QZ, CSMC, CsStr, CsInt, CsSing, CsBo) VALUES ('JT', '折扣', '仓库', 0, 100, 0);

-- Packing methods.
INSERT INTO FZFHFS (FHFS) VALUES ('散装');
INSERT INTO FZFHFS (FHFS) VALUES ('纸箱');
INSERT INTO FZFHFS (FHFS) VALUES ('木箱');
INSERT INTO FZFHFS (FHFS) VALUES ('编织袋');
INSERT INTO FZFHFS (FHFS) VALUES ('塑料袋');
INSERT INTO FZFHFS (FHFS) VALUES ('托盘');
