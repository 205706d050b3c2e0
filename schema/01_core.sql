-- Application core: settings, company, numbering, operators, groups and rights.
-- Text compares without regard to letter case (COLLATE NOCASE), while numbers and dates refuse
-- values of another type, so a typing slip such as '12a' fails instead of being stored.

-- Program settings, one row per setting, found by its Chinese name. The program only edits
-- rows it finds, so every row it reads ships here.
CREATE TABLE SYSFZXX (
  SYSID VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
  SYSDATE DATE_TEXT CHECK (SYSDATE IS NULL OR (typeof(SYSDATE) = 'text' AND SYSDATE GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  SYSVAL INTEGER CHECK (typeof(SYSVAL) IN ('integer', 'null')),
  SYSTEXT VARCHAR(255) COLLATE NOCASE
);

-- Same shape as SYSFZXX: the program keeps nothing in it.
CREATE TABLE Cw_Sysxx (
  SYSID VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
  SYSDATE DATE_TEXT CHECK (SYSDATE IS NULL OR (typeof(SYSDATE) = 'text' AND SYSDATE GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  SYSVAL INTEGER CHECK (typeof(SYSVAL) IN ('integer', 'null')),
  SYSTEXT VARCHAR(255) COLLATE NOCASE
);

-- The one company row (start-up adds a blank one when the table is empty). The company
-- window appends a blank to every field at each save, so the widths are generous.
CREATE TABLE FZGsXx (
  GSMC VARCHAR(100) COLLATE NOCASE,
  YWMC VARCHAR(100) COLLATE NOCASE,
  GSDZ VARCHAR(100) COLLATE NOCASE,
  YWDZ VARCHAR(100) COLLATE NOCASE,
  TEL VARCHAR(50) COLLATE NOCASE,
  FAX VARCHAR(50) COLLATE NOCASE,
  LXR VARCHAR(50) COLLATE NOCASE,
  YZBM VARCHAR(50) COLLATE NOCASE,
  e_Mail VARCHAR(100) COLLATE NOCASE,
  Net VARCHAR(100) COLLATE NOCASE,
  FRDB VARCHAR(50) COLLATE NOCASE,
  ZJL VARCHAR(50) COLLATE NOCASE,
  SJ VARCHAR(50) COLLATE NOCASE,
  YHZH VARCHAR(50) COLLATE NOCASE,
  NSRH VARCHAR(50) COLLATE NOCASE
);

-- Numbering: one row per two-letter type code. A code is QZMC followed by BHZ + 1 in seven
-- digits. QCZ is the start value less one.
CREATE TABLE SysFzBh (
  LB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(LB) = 'integer'),
  BHMC VARCHAR(50) COLLATE NOCASE,
  QZ VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
  QZMC VARCHAR(20) COLLATE NOCASE NOT NULL DEFAULT '',
  QCZ INTEGER NOT NULL DEFAULT 0 CHECK (typeof(QCZ) = 'integer'),
  BHZ INTEGER NOT NULL DEFAULT 0 CHECK (typeof(BHZ) = 'integer')
);

-- Operators. KEY holds a salted slow hash of the password (never the password itself).
-- NULL means no password has been set, and such an operator cannot log in.
CREATE TABLE FZUSE (
  USENAME VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
  KEY VARCHAR(128) COLLATE NOCASE,
  GroupName VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE FzUserGroup (
  GroupName VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Rights per group and function: 0 denied, 1 granted, 2 a fixed entry that also grants.
-- SecCZ = 1 marks a heading row of the rights grid. SXH is unique within a group because the
-- rights grid and a new group's copy match rows by their position in SXH order.
CREATE TABLE FzUserQx (
  GroupName VARCHAR(50) COLLATE NOCASE NOT NULL,
  XTMC VARCHAR(50) COLLATE NOCASE,
  SXH INTEGER NOT NULL CHECK (typeof(SXH) = 'integer'),
  SecCX INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecCX) = 'integer'),
  SecCZ INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecCZ) = 'integer'),
  SecAdd INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecAdd) = 'integer'),
  SecEdit INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecEdit) = 'integer'),
  SecDel INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecDel) = 'integer'),
  SecPrint INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecPrint) = 'integer'),
  SecSH INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecSH) = 'integer'),
  SecCB INTEGER NOT NULL DEFAULT 0 CHECK (typeof(SecCB) = 'integer'),
  UNIQUE (GroupName, SXH)
);

-- Settings. A fresh book opens on December 2026 until the books are enabled with their real
-- first period. Switches start with the stock check on and the print dialog shown.
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('当前会计期', '2026-12-01', 12, '2026');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('启用会计期', '2026-12-01', 12, '2026');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('结帐日期', NULL, 0, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('会计期间隔', NULL, 1, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('库存记帐顺序', NULL, 0, '202612');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('现金银行记帐顺序', NULL, 0, '202612');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('应收记帐顺序', NULL, 0, '202612');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('应付记帐顺序', NULL, 0, '202612');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('帐本名称', NULL, 0, '衡川进销存');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('分销系统', NULL, 0, '0');
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('允许负库存', NULL, 0, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('代销系统', NULL, 0, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('打印状态板', NULL, 1, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('价格报警', NULL, 0, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('调用交易价格', NULL, 1, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('调用商品折扣', NULL, 0, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('记录交易价格', NULL, 1, NULL);
INSERT INTO SYSFZXX (SYSID, SYSDATE, SYSVAL, SYSTEXT) VALUES ('系统识别', NULL, 0, ' ');

-- Numbering rows. LB is 0 exactly for the codes without print templates (staff and supplier
-- lists print fixed templates, receipts and payments print nothing), since the print-template
-- settings list only the rows whose LB is not 0. Every counter starts at 0, so the first code
-- of each type ends in 0000001.
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (0, '职员档案', 'ZY', 'ZY', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (0, '供应商档案', 'CS', 'CS', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (1, '客户档案', 'KH', 'KH', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (1, '商品档案', 'SP', 'SP', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (2, '销货单', 'XS', 'XS', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (2, '销退单', 'XT', 'XT', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (2, '进货单', 'JH', 'JH', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (2, '进退单', 'JT', 'JT', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (0, '收款单', 'SK', 'SK', 0, 0);
INSERT INTO SysFzBh (LB, BHMC, QZ, QZMC, QCZ, BHZ) VALUES (0, '付款单', 'FK', 'FK', 0, 0);

-- The administrator group and its operator. The installer sets System's password hash.
INSERT INTO FzUserGroup (GroupName) VALUES ('系统管理员组');
INSERT INTO FZUSE (USENAME, KEY, GroupName) VALUES ('System', NULL, '系统管理员组');

-- The administrator group's rights rows fix, for every group made later, the functions, their
-- order and the heading rows. Functions are granted (1), headings carry the fixed entry (2),
-- which no one toggles, since no window asks rights for a heading.
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '基础资料', 1, 2, 1, 2, 2, 2, 2, 2, 2);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '职员', 2, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '供应商', 3, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '客户', 4, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '产成品', 5, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '业务单据', 6, 2, 1, 2, 2, 2, 2, 2, 2);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '销货单', 7, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '销退单', 8, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '进货单', 9, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '进退单', 10, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '收款单', 11, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '付款单', 12, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '统计报表', 13, 2, 1, 2, 2, 2, 2, 2, 2);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '销货报表', 14, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '进货报表', 15, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '库存汇总表', 16, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '系统管理', 17, 2, 1, 2, 2, 2, 2, 2, 2);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '公司设置', 18, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '前台零售', 19, 2, 1, 2, 2, 2, 2, 2, 2);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售付款币种输入', 20, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售退货', 21, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售折扣输入', 22, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售营业员输入', 23, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售小票打印', 24, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售贵宾卡输入', 25, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售小票删除', 26, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售查询打印', 27, 1, 0, 1, 1, 1, 1, 1, 1);
INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB) VALUES ('系统管理员组', '零售单作废', 28, 1, 0, 1, 1, 1, 1, 1, 1);
