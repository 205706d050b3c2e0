-- Lookup-list definitions: the query name a record bar or picker passes selects the FROM text
-- (SYS_BBCX1) and the listed columns (SYS_BBCX4). Definitions ship here, and no window writes them.
-- A record bar's definition joins every table its host's filter and order name, so the list
-- shows the host's records in the host's order and a pick moves the bar by row position.

CREATE TABLE SYS_BBCX1 (
  BbcxName VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
  JoinStr MEMO_TEXT COLLATE NOCASE,
  Flags INTEGER CHECK (typeof(Flags) IN ('integer', 'null'))
);

-- FieldType is the field-type code the criteria builder offers its operators by:
-- 10 text, 7 double, 5 currency (stored as ten-thousandths), 8 date, 1 yes/no.
-- A column is listed when Selected > 0, in SX order.
CREATE TABLE SYS_BBCX4 (
  BbcxName VARCHAR(50) COLLATE NOCASE NOT NULL,
  FieldName VARCHAR(64) COLLATE NOCASE NOT NULL,
  CfieldName VARCHAR(50) COLLATE NOCASE,
  TableName VARCHAR(64) COLLATE NOCASE NOT NULL,
  CTableName VARCHAR(50) COLLATE NOCASE,
  FieldType INTEGER NOT NULL DEFAULT 10 CHECK (typeof(FieldType) = 'integer'),
  Selected INTEGER NOT NULL DEFAULT 1 CHECK (typeof(Selected) = 'integer'),
  SX INTEGER NOT NULL CHECK (typeof(SX) = 'integer'),
  UNIQUE (BbcxName, SX)
);

INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('职员信息查询', 'JcxxZy', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('厂商信息查询', 'JcxxCS', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('客户信息查询', 'JcxxKH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('存货目录查询', 'BOMPM', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('商品信息查询', 'BOMPM', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('销售发货主表', 'Xs_xsd LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('销售退货主表', 'Xs_xsd LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('采购进货主表', 'Cg_jhd LEFT JOIN JcxxCS ON Cg_jhd.CSBH = JcxxCS.CSBH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('采购退货主表', 'Cg_jhd LEFT JOIN JcxxCS ON Cg_jhd.CSBH = JcxxCS.CSBH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('收款单主表', 'FzCw_Pzk LEFT JOIN JcxxKH ON FzCw_Pzk.KHBH = JcxxKH.KHBH', 0);
INSERT INTO SYS_BBCX1 (BbcxName, JoinStr, Flags) VALUES ('付款单主表', 'FzCw_Pzk LEFT JOIN JcxxCS ON FzCw_Pzk.KHBH = JcxxCS.CSBH', 0);

-- 职员信息查询
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'GZBH', '工作编号', 'JcxxZy', '职员档案', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'ZYXM', '职员姓名', 'JcxxZy', '职员档案', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'XB', '性别', 'JcxxZy', '职员档案', 1, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'CSRQ', '出生日期', 'JcxxZy', '职员档案', 8, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'GYRQ', '雇佣日期', 'JcxxZy', '职员档案', 8, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'LKRQ', '离开日期', 'JcxxZy', '职员档案', 8, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'BMMC', '部门名称', 'JcxxZy', '职员档案', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'ZW', '职务', 'JcxxZy', '职员档案', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'LXDH', '联系电话', 'JcxxZy', '职员档案', 10, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'CHJH', '传呼机号', 'JcxxZy', '职员档案', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'ZZDZ', '住宅地址', 'JcxxZy', '职员档案', 10, 1, 11);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('职员信息查询', 'SFZH', '身份证号', 'JcxxZy', '职员档案', 10, 1, 12);

-- 厂商信息查询
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'CSBH', '供应商号', 'JcxxCS', '供应商档案', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'CSJC', '供应商简称', 'JcxxCS', '供应商档案', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'CSMC', '供应商名', 'JcxxCS', '供应商档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'CSDZ', '地址', 'JcxxCS', '供应商档案', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'TEL', '电话1', 'JcxxCS', '供应商档案', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'FAX', '传真', 'JcxxCS', '供应商档案', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'LXR', '联系人', 'JcxxCS', '供应商档案', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'EMAIL', '电子邮箱', 'JcxxCS', '供应商档案', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'XZQM', '行政区名', 'JcxxCS', '供应商档案', 10, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'HYMC', '行业名称', 'JcxxCS', '供应商档案', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('厂商信息查询', 'JB', '级别', 'JcxxCS', '供应商档案', 10, 1, 11);

-- 客户信息查询
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'KHBH', '客户编号', 'JcxxKH', '客户档案', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'KHJC', '客户简称', 'JcxxKH', '客户档案', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'KHMC', '客户名称', 'JcxxKH', '客户档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'KHDZ', '客户地址', 'JcxxKH', '客户档案', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'TEL', '电话1', 'JcxxKH', '客户档案', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'FAX', '传真', 'JcxxKH', '客户档案', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'LXR', '联系人', 'JcxxKH', '客户档案', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'EMAIL', '电子邮箱', 'JcxxKH', '客户档案', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'XZQM', '行政区名', 'JcxxKH', '客户档案', 10, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'HYMC', '行业名称', 'JcxxKH', '客户档案', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('客户信息查询', 'JB', '级别', 'JcxxKH', '客户档案', 10, 1, 11);

-- 存货目录查询
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'PartNumber', '货品编号', 'BOMPM', '商品档案', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'PartName', '货品名称', 'BOMPM', '商品档案', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'SPTM', '条码', 'BOMPM', '商品档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'PartUnit', '单位', 'BOMPM', '商品档案', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'SPSB', '品牌', 'BOMPM', '商品档案', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'PartSM', '备注', 'BOMPM', '商品档案', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'JG1', '价格1', 'BOMPM', '商品档案', 5, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('存货目录查询', 'JG2', '价格2', 'BOMPM', '商品档案', 5, 1, 8);

-- 商品信息查询
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'PartNumber', '货品编号', 'BOMPM', '商品档案', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'PartName', '货品名称', 'BOMPM', '商品档案', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'SPTM', '条码', 'BOMPM', '商品档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'PartUnit', '单位', 'BOMPM', '商品档案', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'SPSB', '品牌', 'BOMPM', '商品档案', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'JG1', '价格1', 'BOMPM', '商品档案', 5, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'SPLB', '类别', 'BOMPM', '商品档案', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'SPYS', '颜色', 'BOMPM', '商品档案', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('商品信息查询', 'SPGG', '规格', 'BOMPM', '商品档案', 10, 1, 9);

-- 销售发货主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'XSDH', '单据编号', 'Xs_xsd', '销售单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'KHBH', '客户编号', 'Xs_xsd', '销售单', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'KHMC', '客户名称', 'JcxxKH', '客户档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'FPHM', '自编单号', 'Xs_xsd', '销售单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'KPRQ', '开票日期', 'Xs_xsd', '销售单', 8, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'XSRY', '销售人员', 'Xs_xsd', '销售单', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'HKHJ', '货款合计', 'Xs_xsd', '销售单', 5, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'SKHJ', '税款合计', 'Xs_xsd', '销售单', 5, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'JSHJ', '价税合计', 'Xs_xsd', '销售单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'CZRY', '开票人员', 'Xs_xsd', '销售单', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'SHRY', '审核人员', 'Xs_xsd', '销售单', 10, 1, 11);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售发货主表', 'BZ', '备注', 'Xs_xsd', '销售单', 10, 1, 12);

-- 销售退货主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'XSDH', '单据编号', 'Xs_xsd', '销售单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'KHBH', '客户编号', 'Xs_xsd', '销售单', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'KHMC', '客户名称', 'JcxxKH', '客户档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'FPHM', '发票号码', 'Xs_xsd', '销售单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'KPRQ', '开票日期', 'Xs_xsd', '销售单', 8, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'XSRY', '销售人员', 'Xs_xsd', '销售单', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'HKHJ', '货款合计', 'Xs_xsd', '销售单', 5, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'SKHJ', '税款合计', 'Xs_xsd', '销售单', 5, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'JSHJ', '价税合计', 'Xs_xsd', '销售单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'CZRY', '开票人员', 'Xs_xsd', '销售单', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'SHRY', '审核人员', 'Xs_xsd', '销售单', 10, 1, 11);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('销售退货主表', 'BZ', '备注', 'Xs_xsd', '销售单', 10, 1, 12);

-- 采购进货主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'JHDH', '单据编号', 'Cg_jhd', '进货单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'CSBH', '供应商号', 'Cg_jhd', '进货单', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'CSMC', '供应商名', 'JcxxCS', '供应商档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'FPHM', '发票号码', 'Cg_jhd', '进货单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'KPRQ', '开票日期', 'Cg_jhd', '进货单', 8, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'JHRY', '进货人员', 'Cg_jhd', '进货单', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'HKHJ', '货款合计', 'Cg_jhd', '进货单', 5, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'SKHJ', '税款合计', 'Cg_jhd', '进货单', 5, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'JSHJ', '价税合计', 'Cg_jhd', '进货单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'CZRY', '开票人员', 'Cg_jhd', '进货单', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'SHRY', '审核人员', 'Cg_jhd', '进货单', 10, 1, 11);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购进货主表', 'BZ', '备注', 'Cg_jhd', '进货单', 10, 1, 12);

-- 采购退货主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'JHDH', '单据编号', 'Cg_jhd', '进货单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'CSBH', '供应商号', 'Cg_jhd', '进货单', 10, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'CSMC', '供应商名', 'JcxxCS', '供应商档案', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'FPHM', '发票号码', 'Cg_jhd', '进货单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'KPRQ', '开票日期', 'Cg_jhd', '进货单', 8, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'JHRY', '进货人员', 'Cg_jhd', '进货单', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'HKHJ', '货款合计', 'Cg_jhd', '进货单', 5, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'SKHJ', '税款合计', 'Cg_jhd', '进货单', 5, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'JSHJ', '价税合计', 'Cg_jhd', '进货单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'CZRY', '开票人员', 'Cg_jhd', '进货单', 10, 1, 10);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'SHRY', '审核人员', 'Cg_jhd', '进货单', 10, 1, 11);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('采购退货主表', 'BZ', '备注', 'Cg_jhd', '进货单', 10, 1, 12);

-- 收款单主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'SYH', '单据编号', 'FzCw_Pzk', '收款单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'RQ', '日期', 'FzCw_Pzk', '收款单', 8, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'JSPH', '销售单号', 'FzCw_Pzk', '收款单', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'YWDH', '单号', 'FzCw_Pzk', '收款单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'KHBH', '客户编号', 'FzCw_Pzk', '收款单', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'KHMC', '客户名称', 'JcxxKH', '客户档案', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'JBRY', '经办人', 'FzCw_Pzk', '收款单', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'PZZY', '摘要', 'FzCw_Pzk', '收款单', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'JFHJ', '收款金额', 'FzCw_Pzk', '收款单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('收款单主表', 'SRY', '开票人员', 'FzCw_Pzk', '收款单', 10, 1, 10);

-- 付款单主表
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'SYH', '单据编号', 'FzCw_Pzk', '付款单', 10, 1, 1);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'RQ', '日期', 'FzCw_Pzk', '付款单', 8, 1, 2);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'JSPH', '进货单号', 'FzCw_Pzk', '付款单', 10, 1, 3);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'YWDH', '单号', 'FzCw_Pzk', '付款单', 10, 1, 4);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'KHBH', '厂商编号', 'FzCw_Pzk', '付款单', 10, 1, 5);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'CSMC', '厂商名称', 'JcxxCS', '供应商档案', 10, 1, 6);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'JBRY', '经办人', 'FzCw_Pzk', '付款单', 10, 1, 7);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'PZZY', '摘要', 'FzCw_Pzk', '付款单', 10, 1, 8);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'DFHJ', '支付金额', 'FzCw_Pzk', '付款单', 5, 1, 9);
INSERT INTO SYS_BBCX4 (BbcxName, FieldName, CfieldName, TableName, CTableName, FieldType, Selected, SX) VALUES ('付款单主表', 'SRY', '开票人员', 'FzCw_Pzk', '付款单', 10, 1, 10);
