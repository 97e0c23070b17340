-- telvora.db: the address database of the desktop program, written by zipdb-build and opened
-- read-only by the program. Text columns hold UTF-8; a value the source does not have is NULL
-- (the result templates join NULL as an empty text and test "when not null" on SGG_NM, RI_NM,
-- DISPLAY_WORD). Flags are text: UDRGRND_YN '1' underground / '0', MT_YN '1' mountain lot / '0'.
--
-- Prefix searches and indexes. `col LIKE :p || '%'` is an expression, and SQLite never uses an
-- index for it: the whole table is scanned. Write a prefix search in one of two index-friendly
-- forms instead (every index below uses the default BINARY collation):
--   col >= :p AND col < :p || char(1114111)           -- always usable
--   col LIKE :pattern   with :pattern bound to 'abc%'  -- only after PRAGMA case_sensitive_like=ON
-- A parameter compared with a number column (":p = BD_MA_SN") may be bound as text: the column's
-- INTEGER affinity converts it, and the index is still used.

-- One row per building of the road-name postcode DB. EMD_NM is the legal dong, or the eup/myeon
-- with the village in RI_NM. DISPLAY_WORD is the building name (시군구용건물명, else
-- 다량배달처명), SEARCH_WORD the same without blanks and with Latin letters in capitals (so a
-- keyword matches in any case); both NULL for a building without a name.
CREATE TABLE PICMT0885 (
    AREA_CD      TEXT NOT NULL,
    SI_NM        TEXT NOT NULL,
    SGG_NM       TEXT,
    EMD_NM       TEXT NOT NULL,
    RI_NM        TEXT,
    RD_NM        TEXT NOT NULL,
    UDRGRND_YN   TEXT NOT NULL,
    BD_MA_SN     INTEGER NOT NULL,
    BD_SB_SN     INTEGER NOT NULL,
    MT_YN        TEXT NOT NULL,
    LNDN_MA_SN   INTEGER NOT NULL,
    LNDN_SB_SN   INTEGER NOT NULL,
    DISPLAY_WORD TEXT,
    SEARCH_WORD  TEXT,
    SI_ENG_NM    TEXT,
    SGG_ENG_NM   TEXT,
    EMD_ENG_NM   TEXT,
    RI_ENG_NM    TEXT,
    RD_ENG_NM    TEXT,
    OLD_AREA_CD  TEXT
);
-- Postcode search: AREA_CD = :p.
CREATE INDEX PICMT0885_AREA ON PICMT0885 (AREA_CD);
-- Old six-digit postcode search: OLD_AREA_CD = :p.
CREATE INDEX PICMT0885_OLD_AREA ON PICMT0885 (OLD_AREA_CD);
-- Keyword search and building correction: SEARCH_WORD prefix.
CREATE INDEX PICMT0885_SEARCH ON PICMT0885 (SEARCH_WORD);
-- Building-number searches: RD_NM = :p (or its prefix) AND :n = BD_MA_SN.
CREATE INDEX PICMT0885_ROAD ON PICMT0885 (RD_NM, BD_MA_SN);
-- Lot-number searches and English area names: EMD_NM = :p AND :n = LNDN_MA_SN.
CREATE INDEX PICMT0885_EMD ON PICMT0885 (EMD_NM, LNDN_MA_SN);
-- Village plus lot number: RI_NM = :p AND :n = LNDN_MA_SN.
CREATE INDEX PICMT0885_RI ON PICMT0885 (RI_NM, LNDN_MA_SN);

-- One row per road range. RANGE_KIND 'ALL', 'ODD', 'EVEN' or 'POINT' (the address itself). A
-- POINT row repeats its start number as its end, so that ":n BETWEEN STRT_BD_MA_SN AND
-- END_BD_MA_SN" finds it like any other range. EMD_NM is the eup/myeon, or in a dong area the
-- legal dong of the road's buildings inside the range. D_ADDR is the range as shown: "201~299",
-- "12-3" for a POINT row.
CREATE TABLE PICMT0882 (
    AREA_CD       TEXT NOT NULL,
    SI_NM         TEXT NOT NULL,
    SGG_NM        TEXT,
    EMD_NM        TEXT,
    RD_NM         TEXT NOT NULL,
    UDRGRND_YN    TEXT NOT NULL,
    STRT_BD_MA_SN INTEGER NOT NULL,
    STRT_BD_SB_SN INTEGER NOT NULL,
    END_BD_MA_SN  INTEGER NOT NULL,
    END_BD_SB_SN  INTEGER NOT NULL,
    RANGE_KIND    TEXT NOT NULL,
    D_ADDR        TEXT NOT NULL,
    SI_ENG_NM     TEXT,
    SGG_ENG_NM    TEXT,
    EMD_ENG_NM    TEXT,
    RD_ENG_NM     TEXT
);
-- Postcode search: AREA_CD = :p.
CREATE INDEX PICMT0882_AREA ON PICMT0882 (AREA_CD);
-- Range searches by road: RD_NM prefix.
CREATE INDEX PICMT0882_ROAD ON PICMT0882 (RD_NM);
-- Range searches by dong: EMD_NM prefix.
CREATE INDEX PICMT0882_EMD ON PICMT0882 (EMD_NM);

-- One row per post-office-box range. RD_NM is the box office ("…우체국사서함"); a single box
-- repeats its start number as its end. D_ADDR is "1~100", or "12" for a single box.
CREATE TABLE PICMT0830 (
    AREA_CD    TEXT NOT NULL,
    SI_NM      TEXT NOT NULL,
    SGG_NM     TEXT,
    EMD_NM     TEXT,
    RD_NM      TEXT NOT NULL,
    ST_JBUNJI  INTEGER NOT NULL,
    ST_BBUNJI  INTEGER NOT NULL,
    ED_JBUNJI  INTEGER NOT NULL,
    ED_BBUNJI  INTEGER NOT NULL,
    D_ADDR     TEXT NOT NULL,
    SI_ENG_NM  TEXT,
    SGG_ENG_NM TEXT,
    EMD_ENG_NM TEXT,
    RD_ENG_NM  TEXT
);
-- Postcode search: AREA_CD = :p. The box search matches the end of RD_NM and reads the
-- whole (small) table by design.
CREATE INDEX PICMT0830_AREA ON PICMT0830 (AREA_CD);

-- Area names. '001': a province (short name "서울", full name "서울특별시"). '002': a city,
-- county or district by every name a user may write for it: "강남구" → "강남구";
-- "고양시" → "고양시"; "일산동구" and "고양시 일산동구" → "고양시 일산동구". extCd is the
-- province of a '002' row; seqCd numbers the rows of one level.
CREATE TABLE PICMT0889 (
    AREADIVCD   TEXT NOT NULL,
    seqCd       TEXT NOT NULL,
    AREASHORTNM TEXT NOT NULL,
    AREAFULLNM  TEXT NOT NULL,
    extCd       TEXT
);
-- WHERE AREADIVCD = '002' (area table) and AREADIVCD = '001' AND AREASHORTNM = :p.
CREATE INDEX PICMT0889_SHORT ON PICMT0889 (AREADIVCD, AREASHORTNM);

-- Administrative dong → lowest legal level (the village in an eup/myeon, else the dong).
-- ADMIN_GUN_GU holds the district without blanks ("고양시일산동구"): it is matched against the
-- district the user wrote with its blanks removed.
CREATE TABLE POST_CONT_MIX2 (
    ADMIN_SI_DO    TEXT NOT NULL,
    ADMIN_GUN_GU   TEXT NOT NULL,
    ADMIN_EUB_DONG TEXT NOT NULL,
    LEDG_DONG_NAME TEXT NOT NULL
);
-- (LEDG_DONG_NAME = :p OR ADMIN_EUB_DONG = :p): one index per side of the OR.
CREATE INDEX POST_CONT_MIX2_LEDG ON POST_CONT_MIX2 (LEDG_DONG_NAME);
CREATE INDEX POST_CONT_MIX2_ADMIN ON POST_CONT_MIX2 (ADMIN_EUB_DONG);

-- Administrative dong → legal dong or eup/myeon (the level SIDOLN.EMD_NM holds).
CREATE TABLE POST_CONT_MIX (
    ADMIN_SI_DO    TEXT NOT NULL,
    ADMIN_GUN_GU   TEXT NOT NULL,
    ADMIN_EUB_DONG TEXT NOT NULL,
    LEDG_DONG_NAME TEXT NOT NULL
);
-- ADMIN_EUB_DONG prefix.
CREATE INDEX POST_CONT_MIX_ADMIN ON POST_CONT_MIX (ADMIN_EUB_DONG);

-- Province of each word of a district name ("고양시", "일산동구", "강남구").
CREATE TABLE SIDOLIST (
    SIDO  TEXT NOT NULL,
    GUGUN TEXT NOT NULL
);
-- GUGUN = :p (or GUGUN LIKE :p with case_sensitive_like on).
CREATE INDEX SIDOLIST_GUGUN ON SIDOLIST (GUGUN);

-- Box offices with their area. Searched by RD_NM LIKE '%' || :key || '%', which no index
-- serves; the table holds one row per office.
CREATE TABLE SSH (
    SI_NM  TEXT NOT NULL,
    SGG_NM TEXT,
    EMD_NM TEXT,
    RD_NM  TEXT NOT NULL
);

-- Roads with their area: one row per road, district and eup/myeon (EMD_NM NULL in a dong area,
-- as the road address is written).
CREATE TABLE SIDORD (
    SI_NM  TEXT NOT NULL,
    SGG_NM TEXT,
    EMD_NM TEXT,
    RD_NM  TEXT NOT NULL
);
-- RD_NM = :key.
CREATE INDEX SIDORD_ROAD ON SIDORD (RD_NM);

-- Lot-address places: one row per legal dong or eup/myeon and village (RI_NM NULL without one).
CREATE TABLE SIDOLN (
    SI_NM  TEXT NOT NULL,
    SGG_NM TEXT,
    EMD_NM TEXT NOT NULL,
    RI_NM  TEXT
);
-- RI_NM = :key.
CREATE INDEX SIDOLN_RI ON SIDOLN (RI_NM);
-- EMD_NM prefix.
CREATE INDEX SIDOLN_EMD ON SIDOLN (EMD_NM);

-- Delivery code of each postcode; the first row of a postcode wins.
CREATE TABLE POSTAL_CODE (
    AREACD    TEXT NOT NULL,
    POST_CODE TEXT NOT NULL
);
-- AREACD = :p.
CREATE UNIQUE INDEX POSTAL_CODE_AREACD ON POSTAL_CODE (AREACD);

-- Facts about the data set as a whole, one row each. NAME 'DATA_DATE': the data date
-- "YYYY-MM-DD" given to zipdb-build (--date, by default the newest source file's date); the main
-- window's caption shows it when the settings files hold no update date.
CREATE TABLE DATA_INFO (
    NAME  TEXT PRIMARY KEY,
    VALUE TEXT
);
