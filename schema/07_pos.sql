-- Till settings: receipt texts and paper size, till machines, payment currencies
-- and cashiers. The program reads these tables (settling a sale advances its
-- machine's LSDH); their rows ship here.
-- The till's nine rights rows (零售…) live in FzUserQx with the other rights.

-- One row per setting, found by its name.
CREATE TABLE XSPOS_Sysxx (
    SYSID   VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ID      INTEGER CHECK (typeof(ID) IN ('integer', 'null')),
    SYSDATE DATE_TEXT CHECK (SYSDATE IS NULL OR (typeof(SYSDATE) = 'text' AND SYSDATE GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
    SYSVAL  REAL CHECK (typeof(SYSVAL) IN ('real', 'integer', 'null')),
    SYSTEXT VARCHAR(100) COLLATE NOCASE
);

-- Till machines: LSQZ is the machine code and the prefix of its display receipt
-- number, LSDH the last receipt number given to a settled sale.
CREATE TABLE XSPOS_SZ (
    LSQZ VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    LSDH INTEGER   NOT NULL DEFAULT 0 CHECK (typeof(LSDH) = 'integer'),
    LSJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(LSJE) = 'integer'),
    QSDH INTEGER   NOT NULL DEFAULT 0 CHECK (typeof(QSDH) = 'integer'),
    ZLJE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(ZLJE) = 'integer')
);

-- Payment currencies, shown on the till in HBDM order; the rate is shown only.
CREATE TABLE XSPOS_HB (
    HBDM VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    HBMC VARCHAR(20) COLLATE NOCASE,
    HL   REAL NOT NULL DEFAULT 0 CHECK (typeof(HL) IN ('real', 'integer'))
);

-- Cashiers for the till's log-in. MM holds a salted password hash (never the
-- password itself); no cashier ships with the database. ID is not unique: the
-- table is kept outside the program, and the log-in takes the first row of a
-- number in ID order.
CREATE TABLE XSPOS_USER (
    ID     VARCHAR(10) COLLATE NOCASE NOT NULL, -- 收银员编号, cashier number
    "USER" VARCHAR(30) COLLATE NOCASE,          -- 收银员, cashier name
    MM     VARCHAR(128) COLLATE NOCASE          -- 密码, salted password hash
);
CREATE INDEX XSPOS_USER_ID ON XSPOS_USER (ID);

-- The till finds goods by bar code at every scan.
CREATE INDEX BOMPM_SPTM ON BOMPM (SPTM);

-- Till texts and receipt paper size (millimetres; the receipt is laid out up to
-- about 95 mm wide and grows 4 mm per line without a page break, so a 200 mm
-- page holds a sale of 24 lines with its closing lines).
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('标题', 1, '零售收银系统');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('分店名称', 2, '门店');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('分店地址', 3, '');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('分店电话', 4, '');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('问候语', 5, '欢迎光临');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('结束语1', 6, '谢谢惠顾，欢迎再次光临！');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('结束语2', 7, '请妥善保管本小票，');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('结束语3', 8, '凭小票办理退换货。');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSTEXT) VALUES ('结束语4', 9, '');
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSVAL) VALUES ('打印宽度', 10, 100);
INSERT INTO XSPOS_Sysxx (SYSID, ID, SYSVAL) VALUES ('打印长度', 11, 200);

-- The till window opens with the machine code LS.
INSERT INTO XSPOS_SZ (LSQZ, LSDH, LSJE, QSDH, ZLJE) VALUES ('LS', 0, 0, 0, 0);

-- The one payment currency of a fresh install.
INSERT INTO XSPOS_HB (HBDM, HBMC, HL) VALUES ('RMB', '人民币', 1);
