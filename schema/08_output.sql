-- Print templates: one row per report template of a document type. The lowest
-- XH of a type is its default template; PrintName is the file in the program's
-- report folder. A type never lists one file twice (adding a file that is
-- already listed does nothing), so QZ + PrintName identifies a row; XH may
-- repeat.

CREATE TABLE SysFzDjPrint (
    QZ        VARCHAR(10) COLLATE NOCASE NOT NULL,
    XH        INTEGER NOT NULL DEFAULT 0 CHECK (typeof(XH) = 'integer'),
    PrintSM   VARCHAR(50) COLLATE NOCASE,
    PrintName VARCHAR(100) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (QZ, PrintName)
);
-- Every reader lists a type's templates in XH order.
CREATE INDEX SysFzDjPrint_QZ_XH ON SysFzDjPrint (QZ, XH);

-- One default template per type that prints.
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('KH', 1, '客户档案', 'kh.rpt');
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('SP', 1, '产品档案', 'sp.rpt');
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', 1, '销货单', 'xsd.rpt');
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XT', 1, '销退单', 'xtd.rpt');
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('JH', 1, '进货单', 'jhd.rpt');
INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('JT', 1, '进退单', 'jtd.rpt');
