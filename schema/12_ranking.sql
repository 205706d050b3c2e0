-- The stock summary the sales ranking once kept for all workstations: the open period's quantity
-- on hand per goods code at the location of the last confirmed criteria. The ranking now sums the
-- ledger itself, for its own criteria, and neither reads nor writes it; it stays for the databases
-- that hold it and for the system rebuild, which empties it. No key: one row per goods code.
CREATE TABLE Kc_KczzHz (
    SPBH VARCHAR(30) COLLATE NOCASE NOT NULL,                           -- 货品编号, goods code
    KCSL REAL NOT NULL DEFAULT 0 CHECK (typeof(KCSL) IN ('real', 'integer')) -- 库存数量, on hand
);
-- A look-up by goods code, as the rankings once joined it to every sales line.
CREATE INDEX Kc_KczzHz_SPBH ON Kc_KczzHz (SPBH);
