/*
 * Builds the report request for a list of receipts and hands it to the report engine.
 * MDL_Print_Receipts starts from an empty request, lets MDL_Receipt_Report fill it and prints only
 * when that succeeds. The chosen receipts reach the statement through the range table, not through
 * its text, so the ranges are written first. The background picture is added last.
 */
#include "receipts/receipt_print.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "receipt_common/key_tables.h"
#include "report_engine/print_settings.h"
#include "sql/reading_expressions.h"

#include <QStringList>

namespace {

const QString LayoutName = QStringLiteral("K_Ghabz");
const QString PictureName = QStringLiteral("Ghabz");
const QString BackgroundSetting = QStringLiteral("Pic_Ghabz");
// The word the printed description begins with: the issue run's description carries it already,
// a description typed without it gets it in front.
const QString DescriptionWord = QStringLiteral("بابت");
constexpr int ReceiptTexts = 11;

// Gives S.Matn_G0 to S.Matn_G10 as one comma-separated list; the alias S must stay the one
// KM_Setting is joined under below.
QString settingTexts()
{
    QStringList columns;
    for (int text = 0; text < ReceiptTexts; ++text)
        columns << QStringLiteral("S.Matn_G") + QString::number(text);
    return columns.join(QStringLiteral(", "));
}

// The background picture of the print settings, read as every print setting is: handed over
// where it is kept and read, named among the unreadable ones where its bytes hold none. False
// after a reported failure to read it.
bool addBackground(ReportRequest& request)
{
    const std::optional<ReportSettings> settings = MDL_Read_Print_Settings({BackgroundSetting});
    if (!settings)
        return false;
    // An unreadable picture is not a failure: it is added to those the request already names, and
    // the report goes ahead without it.
    request.unreadablePictures += settings->unreadable;
    if (settings->given(BackgroundSetting))
        request.pictures.insert(PictureName, settings->picture(BackgroundSetting));
    return true;
}

}

QString MDL_Receipt_Layout()
{
    return LayoutName;
}

bool MDL_Receipt_Report(QWidget* owner, const QString& title, const QList<qint64>& receipts, ReportRequest& request)
{
    if (!MDL_Add_Receipt_Ranges(receipts, 0, true))
        return false;
    request.owner = owner;
    request.title = title;
    request.name = LayoutName;
    request.data.connection = &Con_H;
    // The left joins keep a receipt without a matching collector, K_SetN or settings row and leave
    // those columns null; the inner join drops one whose Code_KM has no row in K_Velmar_M.
    request.data.source =
        QStringLiteral("SELECT G.ID_K_MG, G.Code_KM, ") + MDL_Participating_Name(QStringLiteral("K"))
        + QStringLiteral(" AS Name_K, ")
        + MDL_Salutation_Expression(QStringLiteral("K.Jens")) + QStringLiteral(" AS Onvan, K.Tel, K.Mobile, ")
        + MDL_Address_Expression(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))
        + QStringLiteral(" AS P_ADD, G.Price, G.Date_S, G.Babat, "
                       "CASE WHEN substr(LTRIM(G.Babat), 1, ?) = ? THEN LTRIM(G.Babat) "
                       "ELSE CAST(? AS TEXT) || ': ' || G.Babat END AS Babat_Line, "
                       "G.Ghabz_Daste, K.Modat, G.Code_KT, T.Name_KT, N.Name_K_SetN")
        + MDL_PayId_Ghabz(false, QStringLiteral("G.")) + QStringLiteral(", ") + settingTexts()
        + QStringLiteral(" FROM ") + MDL_Receipt_Range_Tables(QStringLiteral("G"))
        + QStringLiteral(" INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM")
        + MDL_Address_Joins(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))
        + QStringLiteral(" LEFT JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT "
                         "LEFT JOIN K_SetN N ON N.ID_K_SetN = G.ID_K_SetN "
                         "LEFT JOIN KM_Setting S ON S.ID_SH = ? WHERE ")
        + MDL_Receipt_Range_Condition(QStringLiteral("G"));
    // The values fill the question marks in the order these stand in the text: two in the CASE
    // test, one in its ELSE, then S.ID_SH. The word has 4 letters, so the test compares the first
    // 4 characters after any leading blanks.
    request.data.params = {DescriptionWord.size(), DescriptionWord, DescriptionWord, g_ID_SH};
    request.data.sort = {QStringLiteral("ID_K_MG")};
    return addBackground(request);
}

void MDL_Print_Receipts(QWidget* owner, const QString& title, const QList<qint64>& receipts)
{
    ReportRequest request;
    if (receipts.isEmpty() || !MDL_Receipt_Report(owner, title, receipts, request))
        return;
    MDL_Print_Report(request);
}
