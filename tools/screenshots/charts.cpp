/*
 * Adds benefactors whose joining dates spread over eight months, then opens the chart window on
 * them and saves it. The kind of chart is passed through g_Noe_Chart, which is set before the
 * window is constructed and returned to 0 after the picture.
 */
#include "charts.h"

#include "charts/gfrm_chart.h"
#include "core/globals.h"
#include "report_engine/report_launch.h"
#include "shot_helpers.h"

#include <QComboBox>
#include <QLineEdit>

bool MDL_Shoot_Chart(const QString& out)
{
    // Benefactors who joined over eight months, more of them in the later ones.
    int code = 2001;
    for (int month = 1; month <= 8; ++month) {
        // Months 1 to 8 get 3, 6, 3, 6, 9, 6, 9 and 12 benefactors, so the day n + 1 stays within
        // 12 and is valid in any month.
        for (int n = 0; n < month + (month % 3) * 2; ++n) {
            // Zero padding gives 1394/03/01 for month 3 and n 0, the same width as other dates.
            const QString joined = QStringLiteral("1394/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(n + 1, 2, 10, QLatin1Char('0'));
            if (!shotExec(Con_H,
                          QStringLiteral("INSERT INTO K_Velmar (Code_K, Name_K, Fame_K, Date_S, ID_K_Jop, ID_G_Groh, BGN, Jens, "
                                         "ID_AKx, ID_K_Jazb, ADD_2) VALUES (?, ?, ?, ?, 1, 1, 1, ?, 1, 1, '')"),
                          {code++, QStringLiteral("نيكوكار"), QString::number(code), joined, 1 + n % 2}))
                return false;
        }
    }
    g_Noe_Chart = 4;
    g_Where_Chart = {};
    GfrmChart window;
    window.Combox[0]->setCurrentIndex(4);
    window.Combox_Click(0);
    window.TxT[1]->setText(QStringLiteral("اعضاي تازه هر ماه"));
    window.resize(1000, 640);
    const bool shot = shotWindow(&window, out + QStringLiteral("/chart-window.png"));
    g_Noe_Chart = 0;
    return shot;
}
