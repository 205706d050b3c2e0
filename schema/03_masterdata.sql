-- Master data: goods, customers, suppliers, staff, storage locations and the one-field lists
-- their windows offer. Text widths are the most a window lets its box hold, and a one-field list's
-- width is also the length its lookup combo cuts a new value to.

-- Goods. Prices are money (ten-thousandths). PartRate is a discount percent where 100 means
-- no discount: no window writes it, so new goods must start at 100, or the till would sell a
-- scanned article for nothing. SPGG starts empty rather than NULL because the line grid
-- copies it into each line's SPGG, which is part of the stock ledger key.
CREATE TABLE BOMPM (
  PartNumber VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
  PartName VARCHAR(30) COLLATE NOCASE,
  SPTM VARCHAR(30) COLLATE NOCASE,
  PartUnit VARCHAR(10) COLLATE NOCASE,
  SPSB VARCHAR(20) COLLATE NOCASE,
  PartSM VARCHAR(25) COLLATE NOCASE,
  SPBZ VARCHAR(255) COLLATE NOCASE,
  JG1 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG1) = 'integer'),
  JG2 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG2) = 'integer'),
  JG3 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG3) = 'integer'),
  JG4 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG4) = 'integer'),
  JG5 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG5) = 'integer'),
  JG6 MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JG6) = 'integer'),
  SPLB VARCHAR(20) COLLATE NOCASE,
  SPYS VARCHAR(20) COLLATE NOCASE,
  SPGG VARCHAR(30) COLLATE NOCASE DEFAULT '',
  SPCD VARCHAR(30) COLLATE NOCASE,
  PartRate REAL NOT NULL DEFAULT 100 CHECK (typeof(PartRate) IN ('real', 'integer')),
  PartBz INTEGER NOT NULL DEFAULT 0 CHECK (typeof(PartBz) = 'integer'),
  PartBzfs VARCHAR(20) COLLATE NOCASE,
  -- Selected by the till's goods list, nothing uses their values.
  PartH VARCHAR(30) COLLATE NOCASE,
  PartStyle VARCHAR(30) COLLATE NOCASE,
  PartABC VARCHAR(10) COLLATE NOCASE,
  DateTQ DATE_TEXT CHECK (DateTQ IS NULL OR (typeof(DateTQ) = 'text' AND DateTQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  PartDJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(PartDJ) = 'integer'),
  PartKYKC REAL NOT NULL DEFAULT 0 CHECK (typeof(PartKYKC) IN ('real', 'integer')),
  PartPl REAL NOT NULL DEFAULT 0 CHECK (typeof(PartPl) IN ('real', 'integer')),
  PartTemp VARCHAR(50) COLLATE NOCASE,
  Temp VARCHAR(50) COLLATE NOCASE
);

-- Units and brands: kept by the goods window's lookup combos.
CREATE TABLE FZJLDW (
  JLDW VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE FZSPSB (
  SPSB VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Goods categories and colours: read-only lists, seed rows only.
CREATE TABLE FZSPLB (
  SPLB VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE fzspys (
  SPYS VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Customers and suppliers: one design, every field text, the code is the key.
CREATE TABLE JcxxKH (
  KHBH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
  KHJC VARCHAR(5) COLLATE NOCASE,
  KHMC VARCHAR(20) COLLATE NOCASE,
  KHDZ VARCHAR(30) COLLATE NOCASE,
  YWJC VARCHAR(10) COLLATE NOCASE,
  YWMC VARCHAR(20) COLLATE NOCASE,
  YWDZ VARCHAR(30) COLLATE NOCASE,
  TEL VARCHAR(30) COLLATE NOCASE,
  FAX VARCHAR(20) COLLATE NOCASE,
  LXR VARCHAR(5) COLLATE NOCASE,
  EMAIL VARCHAR(25) COLLATE NOCASE,
  NETA VARCHAR(25) COLLATE NOCASE,
  YZBM VARCHAR(20) COLLATE NOCASE,
  ZJL VARCHAR(5) COLLATE NOCASE,
  FRDB VARCHAR(5) COLLATE NOCASE,
  YHZH VARCHAR(25) COLLATE NOCASE,
  NSRH VARCHAR(25) COLLATE NOCASE,
  BZ MEMO_TEXT COLLATE NOCASE,
  XZQM VARCHAR(20) COLLATE NOCASE,
  HYMC VARCHAR(20) COLLATE NOCASE,
  JB VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE JcxxCS (
  CSBH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
  CSJC VARCHAR(5) COLLATE NOCASE,
  CSMC VARCHAR(20) COLLATE NOCASE,
  CSDZ VARCHAR(30) COLLATE NOCASE,
  YWJC VARCHAR(10) COLLATE NOCASE,
  YWMC VARCHAR(20) COLLATE NOCASE,
  YWDZ VARCHAR(30) COLLATE NOCASE,
  TEL VARCHAR(30) COLLATE NOCASE,
  FAX VARCHAR(20) COLLATE NOCASE,
  LXR VARCHAR(5) COLLATE NOCASE,
  EMAIL VARCHAR(25) COLLATE NOCASE,
  NETA VARCHAR(25) COLLATE NOCASE,
  YZBM VARCHAR(20) COLLATE NOCASE,
  ZJL VARCHAR(5) COLLATE NOCASE,
  FRDB VARCHAR(5) COLLATE NOCASE,
  YHZH VARCHAR(25) COLLATE NOCASE,
  NSRH VARCHAR(25) COLLATE NOCASE,
  BZ MEMO_TEXT COLLATE NOCASE,
  XZQM VARCHAR(20) COLLATE NOCASE,
  HYMC VARCHAR(20) COLLATE NOCASE,
  JB VARCHAR(10) COLLATE NOCASE
);

-- Regions, industries and grades: proposals offered by the partner windows' lookup combos.
CREATE TABLE FzXzqm (
  XZQM VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE FzHymc (
  HYMC VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE fzjb (
  JB VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Staff. Wage and bonus are money. The staff window cuts no text, so the widths are generous.
CREATE TABLE JcxxZy (
  GZBH VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
  ZYXM VARCHAR(30) COLLATE NOCASE,
  XB FLAG_INT CHECK (XB IS NULL OR (typeof(XB) = 'integer' AND XB IN (0, 1))),
  CSRQ DATE_TEXT CHECK (CSRQ IS NULL OR (typeof(CSRQ) = 'text' AND CSRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  GYRQ DATE_TEXT CHECK (GYRQ IS NULL OR (typeof(GYRQ) = 'text' AND GYRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  LKRQ DATE_TEXT CHECK (LKRQ IS NULL OR (typeof(LKRQ) = 'text' AND LKRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
  BMMC VARCHAR(20) COLLATE NOCASE,
  ZW VARCHAR(20) COLLATE NOCASE,
  JBGZ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JBGZ) = 'integer'),
  JJ MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JJ) = 'integer'),
  YZBM VARCHAR(20) COLLATE NOCASE,
  LXDH VARCHAR(30) COLLATE NOCASE,
  CHJH VARCHAR(30) COLLATE NOCASE,
  ZZDZ VARCHAR(100) COLLATE NOCASE,
  SFZH VARCHAR(30) COLLATE NOCASE,
  BZ MEMO_TEXT COLLATE NOCASE,
  Photo VARCHAR(255) COLLATE NOCASE
);

-- Departments and positions: kept by the staff window's lookup combos.
CREATE TABLE fzbmmc (
  BMMC VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE fzzw (
  zwmc VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- Storage locations. Only HWMC is used, the branch columns are carried as they are.
CREATE TABLE kc_hwmc (
  HWMC VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY,
  FBBH VARCHAR(10) COLLATE NOCASE,
  DJQZ VARCHAR(10) COLLATE NOCASE,
  QS FLAG_INT NOT NULL DEFAULT 0 CHECK (typeof(QS) = 'integer' AND QS IN (0, 1))
);

-- "仓库" is the location of every sales and purchase document, and the till books its sales
-- under "门店", so it is listed too and can be picked in the location lists.
INSERT INTO kc_hwmc (HWMC, FBBH, DJQZ, QS) VALUES ('仓库', NULL, NULL, 1);
INSERT INTO kc_hwmc (HWMC, FBBH, DJQZ, QS) VALUES ('门店', NULL, NULL, 0);

-- The customer the till books a sale to when no customer card is entered.
INSERT INTO JcxxKH (KHBH, KHJC, KHMC) VALUES ('001', '零售', '零售客户');

-- Common units, so a new goods item rarely needs a new one.
INSERT INTO FZJLDW (JLDW) VALUES ('个');
INSERT INTO FZJLDW (JLDW) VALUES ('件');
INSERT INTO FZJLDW (JLDW) VALUES ('台');
INSERT INTO FZJLDW (JLDW) VALUES ('套');
INSERT INTO FZJLDW (JLDW) VALUES ('只');
INSERT INTO FZJLDW (JLDW) VALUES ('支');
INSERT INTO FZJLDW (JLDW) VALUES ('双');
INSERT INTO FZJLDW (JLDW) VALUES ('包');
INSERT INTO FZJLDW (JLDW) VALUES ('盒');
INSERT INTO FZJLDW (JLDW) VALUES ('箱');
INSERT INTO FZJLDW (JLDW) VALUES ('瓶');
INSERT INTO FZJLDW (JLDW) VALUES ('米');
INSERT INTO FZJLDW (JLDW) VALUES ('千克');
INSERT INTO FZJLDW (JLDW) VALUES ('吨');

-- Goods categories. The lists that read them put their own "(全部)" (no filter) first, so it
-- is not a row here.
INSERT INTO FZSPLB (SPLB) VALUES ('食品');
INSERT INTO FZSPLB (SPLB) VALUES ('饮料');
INSERT INTO FZSPLB (SPLB) VALUES ('日用品');
INSERT INTO FZSPLB (SPLB) VALUES ('服装鞋帽');
INSERT INTO FZSPLB (SPLB) VALUES ('家用电器');
INSERT INTO FZSPLB (SPLB) VALUES ('五金交电');
INSERT INTO FZSPLB (SPLB) VALUES ('文具用品');
INSERT INTO FZSPLB (SPLB) VALUES ('其他');

-- Colours. "全部" comes first: it is the colour the goods window gives every goods item it
-- adds (an edit keeps the stored colour), so filtering by it finds those goods.
INSERT INTO fzspys (SPYS) VALUES ('全部');
INSERT INTO fzspys (SPYS) VALUES ('红色');
INSERT INTO fzspys (SPYS) VALUES ('黄色');
INSERT INTO fzspys (SPYS) VALUES ('绿色');
INSERT INTO fzspys (SPYS) VALUES ('蓝色');
INSERT INTO fzspys (SPYS) VALUES ('白色');
INSERT INTO fzspys (SPYS) VALUES ('黑色');
INSERT INTO fzspys (SPYS) VALUES ('灰色');
INSERT INTO fzspys (SPYS) VALUES ('其他');
