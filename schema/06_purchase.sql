-- Purchase documents: header Cg_jhd (purchase receipts JHLB 0, purchase returns
-- JHLB 1) and lines Cg_jhdmx.
--
-- The header totals HKHJ, SKHJ, JSHJ, ZRHJ and YFHJ are money and are stored as
-- MONEY_INT like every other amount.

CREATE TABLE Cg_jhd (
    -- Never the empty text: the windows open their empty line set with JHDH = ''.
    JHDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (JHDH <> ''),
    JHZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(JHZT) = 'integer' AND JHZT IN (0, 1)),
    JHLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(JHLB) = 'integer' AND JHLB IN (0, 1)),
    HWMC VARCHAR(30) COLLATE NOCASE,
    CSBH VARCHAR(30) COLLATE NOCASE,
    JHHT VARCHAR(30) COLLATE NOCASE,
    FPHM VARCHAR(15) COLLATE NOCASE,
    KPRQ DATE_TEXT CHECK (KPRQ IS NULL OR (typeof(KPRQ) = 'text' AND KPRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    FHRQ DATE_TEXT CHECK (FHRQ IS NULL OR (typeof(FHRQ) = 'text' AND FHRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    GZBH VARCHAR(30) COLLATE NOCASE,
    JHRY VARCHAR(30) COLLATE NOCASE,
    BMMC VARCHAR(30) COLLATE NOCASE,
    FHFS VARCHAR(30) COLLATE NOCASE,
    CYSH VARCHAR(30) COLLATE NOCASE,
    CYSM VARCHAR(50) COLLATE NOCASE,
    FHDZ VARCHAR(100) COLLATE NOCASE,
    HKHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(HKHJ) = 'integer'),
    SKHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(SKHJ) = 'integer'),
    JSHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JSHJ) = 'integer'),
    ZRHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(ZRHJ) = 'integer'),
    YFHJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(YFHJ) = 'integer'),
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE
);
-- Reports, the stock repair and the period reversal select headers by date.
CREATE INDEX Cg_jhd_KPRQ ON Cg_jhd (KPRQ);

-- Purchase lines: the document line record. JHDH + FLH identifies a line at rest
-- but is no key: the lines are written under their document's number inside the
-- save's transaction, and readers look them up by JHDH.
CREATE TABLE Cg_jhdmx (
    JHDH VARCHAR(30) COLLATE NOCASE CHECK (JHDH IS NULL OR JHDH <> ''),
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
    FHFY MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(FHFY) = 'integer')
);
-- Every window, the posting and the save look the lines up by document.
CREATE INDEX Cg_jhdmx_JHDH ON Cg_jhdmx (JHDH);
-- The purchase reports and the stock repair read lines by goods. 进货统计表 of named goods reads
-- their lines from this index alone (the document, location, quantity, prices, discount and amounts
-- beside the code), and those of a short period's documents are found code by code by the
-- document's number.
CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH, JHDH, HWMC, SL, DJ, JE, ZK, HSDJ, JSHJ);
