/*
 * Puts sample settings, pictures and logged operations into the database, then draws the settings
 * and report windows and saves what they show. The data goes in before a window is constructed,
 * and a failure there ends the run before a picture is made. The pictures are joined by &&, so the
 * first failure skips the rest, its message already on stderr. The message boxes take a path of
 * their own, as they need none of the sample data. One report goes through the report engine to a
 * PDF instead of being grabbed from a widget.
 */
#include "shell_windows.h"

#include "core/backup_restore.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "report_engine/report_launch.h"
#include "shell/k_c_setting_window.h"
#include "shell/k_setting_window.h"
#include "shell/usage_log.h"
#include "shell/user_activity_report.h"
#include "shot_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// A logo and a card background drawn here, kept as PNG bytes as the window keeps pictures.
QByteArray drawnPicture(const QSize& size, const QColor& back, const QString& text)
{
    // A new QImage has undefined pixels, so the fill comes before the painter starts.
    QImage image(size, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // The point size follows the height in whole numbers: 200 / 6 gives 33 for the logo, 216 / 6
    // gives 36 for the card.
    painter.setFont(QFont(QStringLiteral("Noto Naskh Arabic"), size.height() / 6));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return shotPng(image);
}

// Settings rows, pictures and a few operations of the logged-in user.
bool addSettings()
{
    MDL_Log_Operation(3, 1520, QStringLiteral("تعريف ولمارين"));
    MDL_Log_Operation(4, 0, QStringLiteral("دريافت كمك نقدي از ولمارين"));
    MDL_Log_Operation(3, 87, QStringLiteral("حذف و اصلاح كمكهاي نقدي"));
    const QByteArray logo = drawnPicture({200, 200}, QColor(0x2e, 0x6b, 0x5e), QStringLiteral("نيكوكاران"));
    // Light, so that the card's own texts read over it.
    const QByteArray card = drawnPicture({344, 216}, QColor(0xd6, 0xe4, 0xf0), QStringLiteral("كارت ولمار"));
    // The values bind by position, so each list must keep the order of its question marks. An
    // UPDATE that matches no row still succeeds, so rows 100 and -10 have to exist beforehand for
    // the pictures to show these values. Each Size_ column gets the byte count of the PNG bound
    // just before it.
    return shotExec(Con_H, QStringLiteral("UPDATE K_Setting SET TOP_Select = 500, BackDir = '/srv/velmaris/backup', "
                                          "SXM1 = ?, SX1 = ?, KMXM1 = ?, KMX1 = ?, KNX1 = ? WHERE ID_SH = 100"),
                    {QStringLiteral("شغل"), QStringLiteral("معرف"), QStringLiteral("توضيحات"), QStringLiteral("نوع مشاركت"),
                     QStringLiteral("صندوق")})
           && shotExec(Con_H, QStringLiteral("UPDATE K_C_Setting SET Add_Company = ?, Pic_Logo = ?, Size_Logo = ?, "
                                             "Pic_Cart = ?, Size_Cart = ?, Titr_Cart = ?, Matn_Cart = ?, Matn_R_Hadis = ?, "
                                             "Matn_R_Tazakor = ?, Matn_R_Emza1 = ?, Matn_R_Emza2 = ?, Matn_R_Emza3 = ? "
                                             "WHERE ID_St = -10"),
                       {QStringLiteral("تهران، خيابان آزادي، پلاك 12"), logo, int(logo.size()), card, int(card.size()),
                        QStringLiteral("يادآوري"), QStringLiteral("اين كارت نشان عضويت در موسسه است و به ديگري واگذار نمي شود."),
                        QStringLiteral("هر كه نيكي كند نيكي بيند"), QStringLiteral("لطفاً رسيد را نگه داريد"),
                        QStringLiteral("صندوقدار"), QStringLiteral("حسابدار"), QStringLiteral("مدير عامل")});
}

bool shootAndHide(QWidget* window, const QString& file)
{
    window->show();
    shotSettle();
    // shotFail returns false, so a failed save prints its message and makes `saved` false, and the
    // window is still hidden before the return.
    const bool saved = window->grab().save(file) || shotFail(QStringLiteral("cannot write ") + file);
    window->hide();
    return saved;
}

// The report as a PDF file; the screenshot script turns its first page into a picture.
bool shootReportPage(frm_Z_GUsers& window, const QString& file)
{
    QString error;
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(window.reportRequest(), &error);
    // The null test comes first, so paginate is not called on a document that could not be
    // prepared.
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the user activity report: ") + error);
    // The caller passes the path without an extension, so user-activity-page becomes
    // user-activity-page.pdf.
    return document->writePdf(file + QStringLiteral(".pdf"), {}, &error) || shotFail(error);
}

}

bool MDL_Shoot_Message_Boxes(const QString& out)
{
    frmMsgBox question(QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود\r\nآيا مايل به ادامه هستيد؟"),
                       MsgKind::StopQuestion, QStringLiteral("حذف"));
    frmMsgBox done(QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد\n")
                       + MDL_Shown_Path(QStringLiteral("/srv/velmaris/backup/E_Velmaris(1394_06_01).BAK")),
                   MsgKind::Notice, QStringLiteral("پايان پشتيبانگيري"));
    // Both boxes are put up with show() rather than run as a question, so nothing waits for an
    // answer.
    return shootAndHide(&question, out + QStringLiteral("/delete-question.png")) && shootAndHide(&done, out + QStringLiteral("/backup-done.png"));
}

bool MDL_Shoot_Shell_Windows(const QString& out)
{
    if (!addSettings())
        return false;
    Frm_K_Setting settings;
    frm_K_C_Setting print;
    frm_Z_GUsers report;
    // setChecked does not emit clicked, so the click handler is called by hand after each box is
    // ticked.
    report.CheBox[2]->setChecked(true);
    report.CheBox_Click(2);
    report.CheBox[4]->setChecked(true);
    report.CheBox_Click(4);
    // The page lists every operation, by time.
    frm_Z_GUsers everything;
    // A second window carries this choice, so the one photographed as user-activity-report.png
    // keeps its own selection.
    everything.Combox[2]->setCurrentIndex(3);
    return shootAndHide(&settings, out + QStringLiteral("/benefactor-settings.png"))
           && shootAndHide(&print, out + QStringLiteral("/print-settings.png"))
           && shootAndHide(&report, out + QStringLiteral("/user-activity-report.png"))
           && shootReportPage(everything, out + QStringLiteral("/user-activity-page"));
}
