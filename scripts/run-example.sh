#!/usr/bin/env bash
# Builds the component and formats the bundled example batch into a folder
# (default: ./example-out): the 837 file, the log and the summary report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
out=${1:-example-out}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target klv837p
mkdir -p "$out"
set +e
build/klv837p run examples/sample-batch.txt --out "$out" --file sample.837 --report
rc=$?
set -e
echo "result $rc; files in $out:"
ls -l "$out"
exit $rc
