#!/usr/bin/env bash
# Builds the component and formats the bundled example batch into a folder
# (default: ./example-out): the 837 file, the log and the summary report. The
# sample reference database (examples/reference-db.sql) is built there too
# and reached over ODBC through the SQLite ODBC driver as data source
# "klv_example".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
out=${1:-example-out}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target klv837p klv_sqlite_attach
mkdir -p "$out"
out_abs=$(cd "$out" && pwd)

# The reference database and an ODBC set-up of the example's own: the
# driver, and a data source that loads the extension attaching the schema
# owners the component's SQL names.
rm -f "$out_abs/reference.db"
sqlite3 "$out_abs/reference.db" <examples/reference-db.sql
driver=$(dpkg -L libsqliteodbc | grep '/libsqlite3odbc\.so$' | head -n 1)
cat >"$out_abs/odbcinst.ini" <<EOF
[KLV SQLite3]
Description = SQLite3 ODBC driver
Driver      = $driver
EOF
cat >"$out_abs/odbc.ini" <<EOF
[klv_example]
Driver   = KLV SQLite3
Database = $out_abs/reference.db
LoadExt  = $PWD/build/klv_sqlite_attach.so
NoCreat  = 1
EOF

# A host that asks for the report has the log deleted first, so the batch
# is formatted twice: once with the report, once more to keep its log.
set +e
export ODBCSYSINI="$out_abs" ODBCINI="$out_abs/odbc.ini"
build/klv837p run examples/sample-batch.txt --out "$out" --file sample.837 --report --dsn klv_example
rc=$?
if [ "$rc" -lt 3 ]; then
  build/klv837p run examples/sample-batch.txt --out "$out" --file sample.837 --dsn klv_example 2>/dev/null
  rc2=$?
  [ "$rc2" -gt "$rc" ] && rc=$rc2
fi
set -e
echo "result $rc; files in $out:"
ls -l "$out"
exit $rc
