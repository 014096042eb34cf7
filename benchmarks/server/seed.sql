-- Seeds :owners owners and :shipments shipments into a migrated, empty database in one
-- pass (generate_series, indexes built once at the end). The owner with number N gets the
-- token "tokN", so the load scripts can sign their requests.
-- Keep the rank buckets in step with the server's: points in buckets of 1000 (kind 1)
-- and of one total each (kind 2), of 40 (kind 5), pigs shipped one count each (kind 3), ranked
-- owners (kind 4).
\set ON_ERROR_STOP on
BEGIN;
-- The server reads the seeded owners whole at its start; no change rows for them.
ALTER TABLE owners DISABLE TRIGGER owner_changed;
DROP INDEX owners_by_points, owners_by_pigs, owners_by_hunt, owners_by_registration;
DROP INDEX shipments_by_breed_heaviest, shipments_by_price, shipments_by_time;
ALTER TABLE shipments DROP CONSTRAINT shipments_owner_no_pig_no_arrival_key;

INSERT INTO owners (owner_no, uuid, name, token_hash, registered_at)
SELECT g, 'seed-' || g, 'P' || g, encode(sha256(convert_to('tok' || g, 'UTF8')), 'hex'),
       extract(epoch FROM now())::bigint - 86400 * 60
FROM generate_series(2, :owners + 1) AS g;
SELECT setval(pg_get_serial_sequence('owners', 'owner_no'), :owners + 1);

INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at, answer)
SELECT 2 + (s % :owners), s, '2026-01-01 10:00:00', 1 + (s % 78), 0, 120 + (s * 13 % 61), '1 2 3',
       100 + (s * 7919) % 3000, extract(epoch FROM now())::bigint - (s % (86400 * 30)), ''
FROM generate_series(1::bigint, :shipments) AS s;

UPDATE owners o SET total_points = t.p, pig_count = t.n
FROM (SELECT owner_no, SUM(price) AS p, COUNT(*) AS n FROM shipments GROUP BY owner_no) AS t
WHERE o.owner_no = t.owner_no;

INSERT INTO rank_buckets (kind, bucket, n)
SELECT 1, total_points / 1000, COUNT(*) FROM owners WHERE pig_count > 0 GROUP BY 2;
INSERT INTO rank_buckets (kind, bucket, n)
SELECT 2, total_points, COUNT(*) FROM owners WHERE pig_count > 0 GROUP BY 2;
INSERT INTO rank_buckets (kind, bucket, n)
SELECT 3, pig_count, COUNT(*) FROM owners WHERE pig_count > 0 GROUP BY 2;
DELETE FROM rank_buckets WHERE kind = 5;
INSERT INTO rank_buckets (kind, bucket, n)
SELECT 5, total_points / 40, COUNT(*) FROM owners WHERE pig_count > 0 GROUP BY 2;
DELETE FROM rank_buckets WHERE kind = 4;
INSERT INTO rank_buckets (kind, bucket, n) SELECT 4, 0, COUNT(*) FROM owners WHERE pig_count > 0;

ALTER TABLE shipments ADD CONSTRAINT shipments_owner_no_pig_no_arrival_key UNIQUE (owner_no, pig_no, arrival);
CREATE INDEX shipments_by_breed_heaviest ON shipments (b_type, weight DESC, id, owner_no);
CREATE INDEX shipments_by_price ON shipments (price);
CREATE INDEX shipments_by_time ON shipments (shipped_at);
CREATE INDEX owners_by_points ON owners (total_points, owner_no) INCLUDE (name) WHERE pig_count > 0;
CREATE INDEX owners_by_pigs ON owners (pig_count, owner_no) INCLUDE (name) WHERE pig_count > 0;
CREATE INDEX owners_by_hunt ON owners (hunt_score, owner_no) WHERE hunt_score > 0;
CREATE INDEX owners_by_registration ON owners (registered_at);
ALTER TABLE owners ENABLE TRIGGER owner_changed;
COMMIT;
VACUUM ANALYZE;
