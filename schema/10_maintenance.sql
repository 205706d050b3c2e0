-- Data maintenance: the stock repair's scratch tables and the catalogue of tables the
-- system rebuild empties.

-- The repair's scratch header table: emptied at the start of each repair, nothing else
-- touches it.
CREATE TABLE Kc_TempDJ (
    KCDH VARCHAR(30) COLLATE NOCASE
);

-- The repair's scratch lines: every posted document line of the open period that the last
-- repair gathered, kept until the next run. SYH holds the movement kind 1 to 9, DJLB the
-- direction (0 receipt, 1 issue), DJXZ the kind's name, QJ 0 unless an internal issue line
-- came from a closed period (only QJ 0 rows are booked).
CREATE TABLE Kc_TempDJMX (
    QJ   INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QJ) = 'integer'),
    RQ   DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    SYH  INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SYH) = 'integer'),
    DJLB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(DJLB) = 'integer'),
    DJXZ VARCHAR(10) COLLATE NOCASE,
    ZY   VARCHAR(100) COLLATE NOCASE,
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
    CBDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBDJ) = 'integer'),
    CBJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(CBJE) = 'integer'),
    JYSL REAL      NOT NULL DEFAULT 0 CHECK (typeof(JYSL) IN ('real', 'integer')),
    JYDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JYDJ) = 'integer'),
    JYJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JYJE) = 'integer')
);

-- The tables the system rebuild empties, walked in XH order. LB 5: documents, ledgers and
-- vouchers; LB 0: master data; any other class is never emptied. MS says what the table
-- holds. Lines come before their headers. The ledger is spelt exactly "Kc_Kczz": the
-- rebuild that keeps the open stock recognises it by that text.
CREATE TABLE SysFzTable (
    TableName VARCHAR(50) NOT NULL PRIMARY KEY,
    MS        VARCHAR(50),
    LB        INTEGER NOT NULL DEFAULT 0 CHECK (typeof(LB) = 'integer'),
    XH        INTEGER NOT NULL DEFAULT 0 CHECK (typeof(XH) = 'integer')
);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Xs_xsdmx', '销售单明细', 5, 1);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Xs_xsd', '销售单', 5, 2);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Cg_jhdmx', '进货单明细', 5, 3);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Cg_jhd', '进货单', 5, 4);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FzCw_Pzkmx', '凭证明细', 5, 5);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FzCw_Pzk', '凭证', 5, 6);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_Kczz', '库存总帐', 5, 7);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Xs_Yszz', '应收总帐', 5, 8);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_DJMX', '库存单明细', 5, 9);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_DJ', '库存单', 5, 10);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_Dbdmx', '调拨单明细', 5, 11);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('kc_dbd', '调拨单', 5, 12);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_DrdMX', '调入单明细', 5, 13);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_Drd', '调入单', 5, 14);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Sc_Zydmx', '作业单明细', 5, 15);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Sc_zyd', '作业单', 5, 16);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_TempDJMX', '修正数据临时明细', 5, 17);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_TempDJ', '修正数据临时单', 5, 18);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Kc_KczzHz', '销售排行库存汇总', 5, 19);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('BOMPM', '商品', 0, 31);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('JcxxKH', '客户', 0, 32);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('JcxxCS', '供应商', 0, 33);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('JcxxZy', '职员', 0, 34);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('Xs_Khbj', '客户交易价格', 0, 35);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FZJLDW', '计量单位', 0, 36);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FZSPSB', '商品商标', 0, 37);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FzXzqm', '行政区名', 0, 38);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('FzHymc', '行业名称', 0, 39);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('fzjb', '客户级别', 0, 40);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('fzbmmc', '部门名称', 0, 41);
INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('fzzw', '职务', 0, 42);
