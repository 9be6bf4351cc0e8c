/*
 * Plays through a monthly issue of receipts and pictures each stage. addSamples stores ten
 * benefactors, the texts of the receipt and its background; the filter window then collects the
 * candidates, the list has some of them ticked, and the issue dialog is filled in. The issue
 * itself is run by calling MDL_Run_Receipt_Issue with the same values the dialog shows, and the
 * receipts it returns are printed to a PDF. The stages pass their data on partly through globals
 * such as g_List_ID and g_KM_Title, so their order matters.
 */
#include "receipts.h"
#include "shot_helpers.h"

#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/settings_row.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_setting.h"
#include "receipts/frm_km_sodor.h"
#include "receipts/frm_km_sodor_save.h"
#include "receipts/issue_candidates.h"
#include "receipts/receipt_issue.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_launch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// One benefactor for K_Velmar_M. The char pointers hold UTF-8 and are turned into QString when the
// row is inserted.
struct Sample {
    qint32 code;
    const char* name;
    const char* family;
    qint64 price;
    // Stored in Modat; the samples range from 1 to 12.
    qint32 period;
    const char* address;
    // Stored in Radif. The samples count from 1 to 10 without gaps or repeats.
    qint32 row;
};

constexpr Sample Samples[] = {
    {301, "مريم", "كاظمي", 200000, 1, "خيابان بهار، كوچه ياس، پلاك 4", 1},
    {302, "علي", "محمدي", 500000, 3, "خيابان بهار، كوچه نرگس، پلاك 11", 2},
    {303, "زهرا", "حسيني", 150000, 1, "خيابان بهار، پلاك 27", 3},
    {304, "رضا", "نوري", 1000000, 6, "ميدان انقلاب، ساختمان نور، واحد 8", 4},
    {305, "فاطمه", "اكبري", 250000, 1, "خيابان آزادي، كوچه سوم، پلاك 2", 5},
    {306, "حسين", "رحيمي", 300000, 2, "خيابان آزادي، پلاك 40", 6},
    {307, "ليلا", "صادقي", 120000, 1, "بلوار كشاورز، پلاك 90", 7},
    {308, "محمد", "جعفري", 750000, 12, "بلوار كشاورز، كوچه لاله، پلاك 6", 8},
    {309, "سارا", "مرادي", 180000, 1, "خيابان وليعصر، كوچه مهر، پلاك 3", 9},
    {310, "امير", "قاسمي", 400000, 3, "خيابان وليعصر، پلاك 150", 10},
};

// A pale frame with the organisation's emblem in its corner: the receipt's background.
QByteArray background()
{
    QImage image(718, 488, QImage::Format_RGB32);
    image.fill(QColor(0xfb, 0xf8, 0xef));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xc9, 0xb8, 0x8a), 6));
    // The frame is drawn 8 pixels inside the image: 718 by 488 becomes 702 by 472. A pen 6 wide
    // reaches 3 pixels to each side of that line, so the stroke stays clear of the edge and is not
    // cut off.
    painter.drawRect(image.rect().adjusted(8, 8, -8, -8));
    // Only slightly darker than the fill, so the large centred word stays faint behind the text
    // printed over it.
    painter.setPen(QColor(0xee, 0xe4, 0xc8));
    painter.setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 54));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("نيكوكاران"));
    // The painter has to finish before the image is encoded, as it may still hold drawing that has
    // not reached the pixels.
    painter.end();
    return shotPng(image);
}

bool addSamples()
{
    // Keeps the year and its slash from today's date and sets the fifth day of the first month:
    // 1394/06/01 gives 1394/01/05. The sample start dates therefore stay in the current year
    // whenever the program is run.
    const QString start = g_Today.left(5) + QStringLiteral("01/05");
    for (const Sample& s : Samples) {
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO K_Velmar_M (Code_KM, Name_KM, Fame_KM, Jens, Date_S, Tel, Mobile, ID_AKx, "
                                     "P_ADD, ID_K_Jop, ID_K_SetN, Price, Modat, BGN, ID_K_M, Radif, ID_K_Jazb, ADD_2) "
                                     "VALUES (?, ?, ?, 1, ?, '0216612345', '09121234567', 1, ?, 1, 1, ?, ?, 1, 1, ?, 1, '')"),
                      {s.code, QString::fromUtf8(s.name), QString::fromUtf8(s.family), start, QString::fromUtf8(s.address),
                       s.price, s.period, s.row}))
            return false;
    }
    // The position in this list decides the column: the first text goes to Matn_G0 and the
    // eleventh to Matn_G10. Inserting a text in the middle shifts all the later ones to other
    // columns.
    const QStringList texts = {
        QStringLiteral("قبض مشاركت ماهيانه"),
        QStringLiteral("با سپاس از همراهي شما در ياري نيازمندان؛ مبلغ اين قبض صرف هزينه هاي درمان و تحصيل "
                       "فرزندان خانواده هاي تحت پوشش مي شود."),
        QStringLiteral("شماره ثبت: 1234"),
        QStringLiteral("تلفن: 66123456"),
        QStringLiteral("واريز به حساب 0102030405 بانك ملي نيز پذيرفته است؛ شناسه پرداخت را هنگام واريز وارد كنيد."),
        QStringLiteral("لطفاً پس از پرداخت، رسيد را نزد خود نگه داريد."),
        QStringLiteral("مدير عامل"),
        QStringLiteral("حسابدار"),
        QStringLiteral("تحصيلدار"),
        QStringLiteral("نشاني: تهران، خيابان آزادي، پلاك 12"),
        QStringLiteral("www.example.org"),
    };
    QList<ColumnValue> values;
    for (int text = 0; text < texts.size(); ++text)
        values.append({QStringLiteral("Matn_G") + QString::number(text), texts.at(text)});
    const QByteArray picture = background();
    // The texts go to the row of the current g_ID_SH, but the background goes to the fixed row -10
    // of another table. Its size in bytes is stored beside it and has to be updated together with
    // the picture.
    return MDL_Save_Settings_Row(Con_H, QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), g_ID_SH, values)
           && shotExec(Con_H, QStringLiteral("UPDATE K_C_Setting SET Pic_Ghabz = ?, Size_Ghabz = ? WHERE ID_St = -10"),
                       {picture, int(picture.size())});
}


}

bool MDL_Shoot_Receipts(const QString& out)
{
    if (!addSamples())
        return false;
    g_KMX1 = QStringLiteral("نوع مشاركت");
    frm_KM_Sodor filter;
    filter.CheBox[2]->setChecked(true);
    filter.CheBox[5]->setChecked(true);
    filter.TxT[1]->setText(QStringLiteral("1"));
    filter.TxT[2]->setText(QStringLiteral("20"));
    filter.Combox[2]->setCurrentIndex(5);
    if (!shotWindow(&filter, out + QStringLiteral("/receipt-filter.png")))
        return false;
    // Box 2 is ticked for the picture only; S_Data then collects the candidates without it.
    filter.CheBox[2]->setChecked(false);
    if (!filter.S_Data())
        return shotFail(QStringLiteral("the issue candidates"));
    // Drops the first two characters of the chosen combo text, trims the rest and adds the content
    // of the first box. It is set before the list window is constructed.
    g_KM_Title = filter.Combox[0]->currentText().mid(2).trimmed() + QLatin1Char(' ') + filter.TxT[0]->text();

    frm_KM_Pr list;
    list.resize(1100, 520);
    // Row numbers count from 0, so these are the first, second, fourth, fifth and seventh
    // receipts. Leaving gaps shows ticked and unticked rows side by side. The list needs at least
    // seven candidates for this.
    for (int row : {0, 1, 3, 4, 6})
        list.model()->setTicked(row, true);
    if (!shotWindow(&list, out + QStringLiteral("/receipt-list.png")))
        return false;

    // Takes the ticked benefactors from the list before the dialog is constructed; the same global
    // supplies the issue below.
    g_List_ID = list.frm_KM_Pr_SelectedList();
    frm_KM_Sodor_Save dialog;
    dialog.Z_SH[0]->setZ_ID(3);
    dialog.TxT[1]->setText(QStringLiteral("1402"));
    if (!shotWindow(&dialog, out + QStringLiteral("/receipt-issue.png")))
        return false;
    frm_KM_Setting settings;
    if (!shotWindow(&settings, out + QStringLiteral("/receipt-settings.png")))
        return false;

    QList<qint64> issued;
    // Collector 3 and document number 1402 repeat what was put into the dialog, and the
    // description is read from it. Change the numbers in both places, or the printed receipts will
    // differ from the pictured dialog.
    const ReceiptIssue issue{.collector = 3, .issueDate = g_Today, .description = dialog.TxT[0]->text(),
                             .documentNumber = 1402, .benefactors = g_List_ID};
    // Runs the issue without pressing anything in the dialog. The receipts it makes come back in
    // issued, which is what the report below prints.
    if (!MDL_Run_Receipt_Issue(issue, std::nullopt, QString(), issued))
        return shotFail(QStringLiteral("the issue: ") + g_Last_Err_Text);
    // Emptied once the issue has run, so the selection does not carry over into windows opened
    // later.
    g_List_ID.clear();
    ReportRequest request;
    QString error;
    // Fills the request for just the receipts in issued, so others already in the table stay out
    // of the print.
    if (!MDL_Receipt_Report(nullptr, QString(), issued, request))
        return shotFail(QStringLiteral("the receipt report"));
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(request, &error);
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the receipt report: ") + error);
    return document->writePdf(out + QStringLiteral("/receipt-page.pdf"), {}, &error) || shotFail(error);
}
