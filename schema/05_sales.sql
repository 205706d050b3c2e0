-- Sales documents: header Xs_xsd (sales bills XSLB 0, sales returns XSLB 1, and
-- the sales settled at the till) and lines Xs_xsdmx.
--
-- The header totals HKHJ, SKHJ, JSHJ, ZRHJ and YSHJ are money and are stored as
-- MONEY_INT like every other amount.

CREATE TABLE Xs_xsd (
    -- The empty text is refused: the windows open their empty line set with
    -- XSDH = '', which must never find a line, and a till sale that could not
    -- take a number must not be stored under ''.
    XSDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (XSDH <> ''),
    XSZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(XSZT) = 'integer' AND XSZT IN (0, 1)),
    XSLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(XSLB) = 'integer' AND XSLB IN (0, 1)),
    HWMC VARCHAR(30) COLLATE NOCASE,
    KHBH VARCHAR(30) COLLATE NOCASE,
    XSHT VARCHAR(30) COLLATE NOCASE,
    FPHM VARCHAR(15) COLLATE NOCASE,
    KPRQ DATE_TEXT CHECK (KPRQ IS NULL OR (typeof(KPRQ) = 'text' AND KPRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    FHRQ DATE_TEXT CHECK (FHRQ IS NULL OR (typeof(FHRQ) = 'text' AND FHRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    XSRY VARCHAR(30) COLLATE NOCASE,
    GZBH VARCHAR(30) COLLATE NOCASE,
    BMMC VARCHAR(30) COLLATE NOCASE,
    FHFS VARCHAR(30) COLLATE NOCASE,
    CYSH VARCHAR(30) COLLATE NOCASE,
    CYSM VARCHAR(50) COLLATE NOCASE,
    FHDZ VARCHAR(100) COLLATE NOCASE,
    SAV  REAL      NOT NULL DEFAULT 0 CHECK (typeof(SAV) IN ('real', 'integer')),
    HKHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(HKHJ) = 'integer'),
    SKHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(SKHJ) = 'integer'),
    JSHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JSHJ) = 'integer'),
    ZRHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(ZRHJ) = 'integer'),
    YSHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(YSHJ) = 'integer'),
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE,
    -- A till sale's (or return's) month: the till dates it with the day it is made and posts it
    -- into whichever month is open, which need not be the month of its date. 0 while it belongs
    -- to the open month, the closed month's code once that month is closed; NULL on every other
    -- document, and on till sales stored before the till kept it (read by their date).
    QJ   INTEGER CHECK (typeof(QJ) IN ('integer', 'null'))
);
-- Reports, the stock repair and the period reversal select headers by date.
CREATE INDEX Xs_xsd_KPRQ ON Xs_xsd (KPRQ);
-- Closing stamps the till sales of the open month (QJ 0); the repair and the reversal find them.
CREATE INDEX Xs_xsd_QJ ON Xs_xsd (QJ);

-- Sales lines: the document line record. A line is identified by its document
-- number and line number; XSDH may be NULL (several rows) while a save stamps
-- new lines, and FLH may be NULL while the till numbers its lines after writing
-- them, so the pair is a UNIQUE key rather than a primary key. The till gives
-- each line of a receipt its own number (one line per goods code), so the pair
-- stays unique for till sales too.
CREATE TABLE Xs_xsdmx (
    XSDH VARCHAR(30) COLLATE NOCASE CHECK (XSDH IS NULL OR XSDH <> ''),
    FLH  INTEGER CHECK (typeof(FLH) IN ('integer', 'null')),
    SPBH VARCHAR(30) COLLATE NOCASE,
    SPGG VARCHAR(30) COLLATE NOCASE,
    SPYS VARCHAR(30) COLLATE NOCASE,
    SPPC VARCHAR(30) COLLATE NOCASE,
    BZFS VARCHAR(20) COLLATE NOCASE,
    ZYDH VARCHAR(30) COLLATE NOCASE,
    HWMC VARCHAR(30) COLLATE NOCASE,
    SL   REAL      NOT NULL DEFAULT 0 CHECK (typeof(SL) IN ('real', 'integer')),
    SJSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(SJSL) IN ('real', 'integer')),
    JS   REAL      NOT NULL DEFAULT 0 CHECK (typeof(JS) IN ('real', 'integer')),
    DJ   MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(DJ) = 'integer'),
    SAV  REAL      NOT NULL DEFAULT 0 CHECK (typeof(SAV) IN ('real', 'integer')),
    HSDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(HSDJ) = 'integer'),
    ZK   REAL      NOT NULL DEFAULT 0 CHECK (typeof(ZK) IN ('real', 'integer')),
    JE   MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JE) = 'integer'),
    SE   MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(SE) = 'integer'),
    JSHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JSHJ) = 'integer'),
    ZRJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(ZRJE) = 'integer'),
    CBDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBDJ) = 'integer'),
    CBJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBJE) = 'integer'),
    FHSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(FHSL) IN ('real', 'integer')),
    FHHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(FHHJ) = 'integer'),
    FHFY MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(FHFY) = 'integer'),
    UNIQUE (XSDH, FLH)
);
-- The approval stock check and the ranking group lines by goods. A ranking or 销售统计表 of named
-- goods reads their lines from this index alone: with the bill, location, quantity, prices,
-- discount, amounts and cost beside the code, the lines of a few goods are read from a few pages of
-- it rather than each from a page of its own among every line of the file, and those of a short
-- period's bills are found code by code by the bill's number.
CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH, XSDH, HWMC, SL, DJ, JE, CBDJ, CBJE, ZK, HSDJ, JSHJ);
