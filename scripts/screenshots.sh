#!/usr/bin/env bash
# Builds the screenshot driver and takes the documentation's pictures (every window the driver
# in tools/ lists) under a virtual screen (Xvfb, right to left, the Persian fonts), with a
# throwaway program folder and database; printed pages come out as PDFs and are turned into the
# pictures of their first page below. The pictures land in docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VELMARIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velmaris-screenshots velmaris_resources test_forms_common

home=$(mktemp -d)
config=$(mktemp -d)
trap 'rm -rf "$home" "$config"' EXIT
cp -r resources/. "$home/"

mkdir -p docs
# The user's settings file goes to the throwaway folder too, so no real user's look changes.
VELMARIS_HOME="$home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tools/velmaris-screenshots" "$PWD/docs"
VELMARIS_KEEP_SAMPLE_PDF="$home/sample.pdf" QT_QPA_PLATFORM=offscreen \
  "$build/tests/test_forms_common" --gtest_filter='*SampleReport.PrintsEveryPartOfTheFormatToPdf/SQLite' >/dev/null
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$home/sample.pdf" docs/report-sample
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/user-activity-page.pdf docs/user-activity-page
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/receipt-page.pdf docs/receipt-page
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/report-cards.pdf docs/report-cards
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/wreath-order-page.pdf docs/wreath-order-page
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/report-wreaths.pdf docs/report-wreaths
pdftoppm -png -r 80 -f 1 -l 1 -singlefile docs/report-receipt-totals.pdf docs/report-receipt-totals
rm -f docs/user-activity-page.pdf docs/receipt-page.pdf docs/report-cards.pdf docs/wreath-order-page.pdf docs/report-wreaths.pdf
rm -f docs/report-receipt-totals.pdf
ls -l docs/*.png
