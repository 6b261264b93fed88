#!/bin/sh
# Recomputes the expected values of the function fixture with LibreOffice:
# one CSV per sheet (functions-data.csv, functions-cases.csv). Build and tests
# never run this; they read the committed CSVs.
set -eu
cd "$(dirname "$0")"
soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,-1' functions.fods
