#!/bin/sh
# The folders under src/ form one order, each resting only on those below it:
#   frame <- collections <- refdata <- records <- x12 <- claims <- reports <- component
# The 837 checker rests on the frame alone. This script reads every
# `#include "folder/..."` line under src/ and fails when a file includes a
# header of a folder that is not below its own.
# Usage: check-layers.sh [source root]   (default: the folder above this script)
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"

rank() {
  case $1 in
    frame) echo 0 ;; collections) echo 1 ;; refdata) echo 2 ;; records) echo 3 ;;
    x12) echo 4 ;; claims) echo 5 ;; reports) echo 6 ;; component) echo 7 ;;
    *) echo "" ;;
  esac
}

# May a file of folder $1 include a header of folder $2?
allowed() {
  [ "$1" = "$2" ] && return 0
  if [ "$1" = check ]; then [ "$2" = frame ]; return; fi
  from=$(rank "$1"); to=$(rank "$2")
  [ -n "$from" ] && [ -n "$to" ] && [ "$to" -lt "$from" ]
}

# Includes that still run against the order, one "file -> header" a line;
# each step of the layering shrinks this list.
known='
src/claims/break_detection.cpp -> component/component.h
src/claims/claim_control.cpp -> component/component.h
src/claims/claim_control.cpp -> reports/reports.h
src/claims/claims.h -> component/run_state.h
src/claims/claims_private.h -> component/component.h
src/claims/diagnosis_table.cpp -> component/component.h
src/claims/group_state.cpp -> component/component.h
src/claims/refused_charges.cpp -> component/component.h
src/collections/cc_form_info.cpp -> component/fault.h
src/collections/ins_info.cpp -> component/fault.h
src/collections/ndc_info.cpp -> component/fault.h
src/collections/pay_adj_helper.cpp -> component/fault.h
src/component/c_api.cpp -> check/check.h
src/records/parse_frame.h -> component/component.h
src/records/record_types.h -> component/fault.h
src/records/records.h -> component/run_state.h
src/refdata/icd10_readiness.cpp -> component/component.h
src/refdata/lookups.cpp -> component/component.h
src/refdata/npi_legacy.cpp -> component/component.h
src/refdata/odbc.h -> component/fault.h
src/refdata/refdata.h -> component/run_state.h
src/refdata/refdata.h -> records/record_types.h
src/refdata/refdata_private.h -> component/run_state.h
src/refdata/refdata_private.h -> records/records.h
src/reports/base_conversion.cpp -> component/fault.h
src/reports/cups_printer.cpp -> component/component.h
src/reports/pdf_printer.cpp -> component/component.h
src/reports/printer.cpp -> component/component.h
src/reports/printer.h -> component/run_state.h
src/reports/reports.h -> component/run_state.h
src/reports/summary_report.cpp -> component/component.h
src/reports/text_printer.cpp -> component/component.h
src/x12/adjustments_cas.cpp -> component/component.h
src/x12/claim_warnings.cpp -> component/component.h
src/x12/detail_line.cpp -> claims/claims.h
src/x12/detail_line.cpp -> component/component.h
src/x12/element_limits.cpp -> component/component.h
src/x12/envelopes.cpp -> component/component.h
src/x12/loop_1000_2010a_header.cpp -> component/component.h
src/x12/loop_2000b_2010c_subscriber_patient.cpp -> component/component.h
src/x12/loop_2300_claim.cpp -> component/component.h
src/x12/loop_2310_providers.cpp -> component/component.h
src/x12/loop_2320_other_subscribers.cpp -> component/component.h
src/x12/loop_2400_service_line.cpp -> component/component.h
src/x12/loop_2440_forms.cpp -> component/component.h
src/x12/segment_writer.cpp -> component/component.h
src/x12/x12.h -> component/run_state.h
'

found=0
for file in $(find src -name '*.h' -o -name '*.cpp' -o -name '*.h.in' | sort); do
  own=$(echo "$file" | cut -d/ -f2)
  for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    folder=${header%%/*}
    [ "$folder" = "$header" ] && continue
    [ -d "src/$folder" ] || continue
    allowed "$own" "$folder" && continue
    if printf '%s' "$known" | grep -qxF "$file -> $header"; then continue; fi
    echo "$file includes $header: $folder is not below $own" >&2
    found=1
  done
done
exit $found
