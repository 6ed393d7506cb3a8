-- A sample reference database for the bundled example, in SQLite.
--
-- scripts/run-example.sh builds it with
--     sqlite3 OUT/reference.db < examples/reference-db.sql
-- and registers it as an ODBC data source of the SQLite ODBC driver that
-- loads build/klv_sqlite_attach.so. That extension attaches this same file
-- under the schema owners listed in klv_attach_schemas, so the component's
-- SQL ([ZRT_TABLES].PRACTICE, [dbo].InsuranceReadiness, sys.tables) runs
-- here as it does against the host's SQL Server database.
--
-- Codes: practice PRAC1 (as in examples/sample-batch.txt), billing
-- provider PROV1, insurances GAMCD1 and GAMCD2 of payer organization GAMCD0.
-- Today's date decides the NPI legacy cut-offs; the rows below are chosen so
-- that each entry type shows in the log.

BEGIN;

-- Schema owners for the attach extension (file_name NULL: this file).
CREATE TABLE klv_attach_schemas(schema_name TEXT, file_name TEXT);
INSERT INTO klv_attach_schemas VALUES ('ZRT_TABLES', NULL), ('dbo', NULL), ('sys', NULL);

-- The practice's address of record: the in-house code joins PRACTICE to its
-- COMPANY. The component upper-cases what it reads and replaces the name
-- and address of the practice record with it (when the practice record has
-- a pay-to address).
CREATE TABLE COMPANY(
  Company_ID_Number INTEGER PRIMARY KEY,
  Name TEXT, Address_Line_1 TEXT, Address_Line_2 TEXT, City TEXT, State TEXT, Zip_Code TEXT);
CREATE TABLE PRACTICE(
  IH_Code TEXT PRIMARY KEY,
  Company_ID_Number INTEGER REFERENCES COMPANY(Company_ID_Number));

INSERT INTO COMPANY VALUES
  (1, 'Sunrise Family Practice PC', '200 Peachtree St NE', 'Suite 500', 'Atlanta', 'ga', '303031234'),
  (2, 'Northside Clinic', '45 Roswell Rd', NULL, 'Sandy Springs', 'GA', '30328');
INSERT INTO PRACTICE VALUES ('PRAC1', 1), ('PRAC2', 2);

-- Alternate NPIs: a row for this component's billing form (ZAZAR_P5) wins
-- over a row for any form (''), and a row for the insurance over one for
-- any insurance.
CREATE TABLE IBill_MultiNPI(
  Practice_IH_Code TEXT, Provider_IH_Code TEXT, Billing_Form TEXT, Insurance_IH_Code TEXT,
  Alternate_NPI TEXT);
INSERT INTO IBill_MultiNPI VALUES
  ('PRAC1', 'PROV1', '',         '',       '1987654328'),
  ('PRAC1', 'PROV1', 'ZAZAR_P5', '',       '1555123458'),
  ('PRAC1', 'PROV1', 'ZAZAR_P5', 'GAMCD2', '1666000116'),
  ('PRAC1', 'PROV1', 'OTHER_P5', 'GAMCD1', '1777000229');

-- NPI legacy cut-offs: after its date legacy (non-NPI) provider ids are no
-- longer sent. 00 global, 01 billing form, 02 payer organization prefix,
-- 03 insurance; the most specific one that applies decides.
CREATE TABLE IBill_NpiLegacy(NPILEG_Type TEXT, NPILEG_Value TEXT, NPILEG_Date DATE);
INSERT INTO IBill_NpiLegacy VALUES
  ('00', '',         '2008-05-23'),
  ('01', 'ZAZAR_P5', '2008-05-23'),
  ('02', 'GAMCD',    '2009-01-01'),
  ('03', 'GAMCD2',   '2099-12-31');

-- ICD-10 readiness: from this date on the payer takes ICD-10 codes.
-- 1 global, 2 payer organization prefix, 3 insurance.
CREATE TABLE InsuranceReadiness(InsuranceLevelTypeID INTEGER, LevelCode TEXT, ICD10ReadinessDate DATE);
INSERT INTO InsuranceReadiness VALUES
  (1, 'SYSTEM', '2015-10-01'),
  (2, 'GAMCD',  '2015-10-01'),
  (3, 'GAMCD2', '2016-01-01');

-- sys.tables: the tables of the database, as SQL Server lists them. Seen
-- through the "sys" attachment the view reads that schema's own catalog.
CREATE VIEW tables AS SELECT name FROM sqlite_master WHERE type = 'table';

COMMIT;
