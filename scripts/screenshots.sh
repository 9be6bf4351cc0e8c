#!/usr/bin/env bash
# Builds the screenshot driver and takes the documentation's pictures of the login window and
# the main window under a virtual screen (Xvfb, right to left, the Persian fonts), with a
# throwaway program folder and database: docs/login.png, docs/main-window.png,
# docs/main-window-menu.png, docs/shortcut-editor.png, docs/input-controls.png,
# docs/code-picker.png, docs/group-tree.png, docs/grouped-grid.png, docs/record-list.png,
# docs/pledge-list.png, docs/sacrifice-orders.png,
# docs/user-editor.png, docs/sql-window.png,
# docs/restore-window.png, docs/delete-question.png, docs/backup-done.png (two message boxes with
# long texts), docs/benefactor-settings.png, docs/print-settings.png,
# docs/user-activity-report.png and the first page of that report, docs/user-activity-page.png,
# docs/benefactor-editor.png, docs/participating-editor.png, docs/collector-editor.png,
# docs/benefactor-list.png (list 40 with a benefactor opened over it), docs/receipt-filter.png,
# docs/receipt-list.png, docs/receipt-issue.png, docs/receipt-settings.png and the first page of
# the printed receipts, docs/receipt-page.png; docs/collection-filter.png, docs/collection-list.png,
# docs/collection-dialog.png, docs/receipt-editor.png, docs/receipt-reactivation.png;
# docs/cash-donation.png, docs/acknowledgement.png; the SMS send window and the message settings,
# docs/sms-send.png and docs/sms-settings.png; docs/chart-window.png, docs/report-hub.png; and the
# first page of the sample report layout as the report test prints it: docs/report-sample.png.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VELMARIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
rm -f docs/user-activity-page.pdf docs/receipt-page.pdf
ls -l docs/*.png
