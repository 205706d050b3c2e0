-- Receivables per customer and period, and the stock-side documents: internal stock
-- documents, transfers out, transfers in and work orders. No window enters these documents;
-- month-end closing, its reversal and the stock repair read, reset and delete the rows the
-- database holds.
--
-- Money is MONEY_INT (ten-thousandths), quantities REAL, every amount and quantity
-- NOT NULL DEFAULT 0. Status columns hold 1 for an approved, posted document and 0 otherwise.

-- Receivables: one row per customer for the open period (QJ 0) and, for each closed
-- period, the copy month-end closing made under its code (year*100+month). Closing
-- rolls the open rows forward: QCYE = YSJE - YSJS - YSZK, the movements set to 0.
CREATE TABLE Xs_Yszz (
    QJ   INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QJ) = 'integer'), -- 会计期间, 0 the open one
    KHBH VARCHAR(30) COLLATE NOCASE,                                -- 客户编号, customer code
    QCYE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(QCYE) = 'integer'), -- 期初余额, opening balance
    DDJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(DDJE) = 'integer'),
    XHJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XHJE) = 'integer'),
    XHSE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XHSE) = 'integer'),
    XTJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XTJE) = 'integer'),
    XTSE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XTSE) = 'integer'),
    YSJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(YSJE) = 'integer'),
    YSJS MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(YSJS) = 'integer'),
    XJYH MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XJYH) = 'integer'),
    YSZK MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(YSZK) = 'integer'),
    XSZR MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(XSZR) = 'integer')
);
-- Closing archives and rolls forward by period.
CREATE INDEX Xs_Yszz_QJ ON Xs_Yszz (QJ, KHBH);

-- Internal stock documents (internal receipts DJLB 0, internal issues DJLB 1).
CREATE TABLE Kc_DJ (
    KCDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,                                       -- 单号
    DJLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJLB) = 'integer'),                           -- 0 入库, 1 出库
    DJZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJZT) = 'integer' AND DJZT IN (0, 1)),        -- 状态
    RQ   DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')), -- 日期
    HWMC VARCHAR(30) COLLATE NOCASE,                                                            -- 货位
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE
);
CREATE INDEX Kc_DJ_RQ ON Kc_DJ (RQ);

-- Internal stock document lines: the document line record plus the memo, the period the
-- line belongs to (0 while open; closing stamps the closed period's code) and a further
-- quantity, price and amount the repair copies.
CREATE TABLE Kc_DJMX (
    KCDH VARCHAR(30) COLLATE NOCASE,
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
    ZY   VARCHAR(100) COLLATE NOCASE,                                      -- 摘要, memo
    QJ   INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QJ) = 'integer'),        -- 会计期间
    CBDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBDJ) = 'integer'),    -- 成本单价
    CBJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBJE) = 'integer'),    -- 成本金额
    JYSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(JYSL) IN ('real', 'integer')),
    JYDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JYDJ) = 'integer'),
    JYJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JYJE) = 'integer'),
    UNIQUE (KCDH, FLH)
);
-- Closing stamps the open lines (QJ 0).
CREATE INDEX Kc_DJMX_QJ ON Kc_DJMX (QJ);

-- Transfers out: the goods leave the location DCHW.
CREATE TABLE kc_dbd (
    KCDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DJLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJLB) = 'integer'),                    -- 调拨种类
    DJZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJZT) = 'integer' AND DJZT IN (0, 1)),
    RQ   DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    DJLX VARCHAR(30) COLLATE NOCASE,                                                     -- 调拨类型
    DCHW VARCHAR(30) COLLATE NOCASE,                                                     -- 调出货位
    DRHW VARCHAR(30) COLLATE NOCASE,                                                     -- 调入货位
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE
);
CREATE INDEX kc_dbd_RQ ON kc_dbd (RQ);

CREATE TABLE Kc_Dbdmx (
    KCDH VARCHAR(30) COLLATE NOCASE,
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
    UNIQUE (KCDH, FLH)
);

-- Transfers in: the goods arrive at each line's HWMC.
CREATE TABLE Kc_Drd (
    KCDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DJLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJLB) = 'integer'),
    DJZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJZT) = 'integer' AND DJZT IN (0, 1)),
    RQ   DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    DJLX VARCHAR(30) COLLATE NOCASE,
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE
);
CREATE INDEX Kc_Drd_RQ ON Kc_Drd (RQ);

CREATE TABLE Kc_DrdMX (
    KCDH VARCHAR(30) COLLATE NOCASE,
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
    UNIQUE (KCDH, FLH)
);

-- Work orders (JHLB 1: receipt of finished products).
CREATE TABLE Sc_zyd (
    JHDH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    JHZT INTEGER NOT NULL DEFAULT 0 CHECK (typeof(JHZT) = 'integer' AND JHZT IN (0, 1)),
    JHLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(JHLB) = 'integer'),
    KPRQ DATE_TEXT CHECK (KPRQ IS NULL OR (typeof(KPRQ) = 'text' AND KPRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    CSBH VARCHAR(30) COLLATE NOCASE,                                                     -- 加工厂商
    HWMC VARCHAR(30) COLLATE NOCASE,
    CZRY VARCHAR(30) COLLATE NOCASE,
    SHRY VARCHAR(30) COLLATE NOCASE,
    BZ   MEMO_TEXT COLLATE NOCASE
);
CREATE INDEX Sc_zyd_KPRQ ON Sc_zyd (KPRQ);

CREATE TABLE Sc_Zydmx (
    JHDH VARCHAR(30) COLLATE NOCASE,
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
    UNIQUE (JHDH, FLH)
);
