-- The sales ranking's stock summary: the open period's quantity on hand per goods code, for
-- the location chosen in the ranking's criteria or for all locations. Every confirmed ranking
-- criteria dialog, on any workstation, empties and refills it in one transaction; the ranking
-- windows read whatever the last refill left. No key: one row per goods code by construction.
CREATE TABLE Kc_KczzHz (
    SPBH VARCHAR(30) COLLATE NOCASE NOT NULL,                           -- 货品编号, goods code
    KCSL REAL NOT NULL DEFAULT 0 CHECK (typeof(KCSL) IN ('real', 'integer')) -- 库存数量, on hand
);
-- The rankings join it to every sales line by goods code.
CREATE INDEX Kc_KczzHz_SPBH ON Kc_KczzHz (SPBH);
