// Print of the record-list window: the document of the chosen record (a receipt, a letter, a
// record sheet) through the report engine, with the layout the print-kind choice names.
#include "lists/list_window.h"
#include "report_engine/report_launch.h"
#include "shell/users.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

namespace {

// The layout of the chosen print kind: the first where the list has no choice of kinds.
QString chosenLayout(const frm_Z_SH& window, const ListPrint& print)
{
    const int kind = window.Combox[2] ? std::max(0, window.Combox[2]->currentIndex()) : 0;
    return print.layouts.value(kind, print.layouts.value(0));
}

}

ReportRequest frm_Z_SH::printRequest(qint64 key, const std::optional<QString>& text) const
{
    const ListPrint& print = *m_definition->print;
    ReportRequest request;
    request.owner = const_cast<frm_Z_SH*>(this);
    request.title = print.title;
    request.name = chosenLayout(*this, print);
    request.data.connection = &connection();
    request.data.source = print.source;
    request.data.where = {{print.keyColumn, ReportOperator::Equal, {key}}};
    if (text)
        request.values = {{QStringLiteral("Matn"), *text}};
    return request;
}

bool frm_Z_SH::printAvailable() const
{
    if (!m_definition || !m_definition->print)
        return false;
    const ListPrint& print = *m_definition->print;
    if (print.custom)
        return true;
    const QString layout = chosenLayout(*this, print);
    return !layout.isEmpty() && !MDL_Report_File(layout).isEmpty();
}

void frm_Z_SH::cmdPrint_Click()
{
    if (!m_definition || !m_definition->print || cmdPrint->isHidden())
        return;
    const ListPrint& print = *m_definition->print;
    // A kind offered without a layout prints nothing.
    if (!print.custom && chosenLayout(*this, print).isEmpty())
        return;
    if (!MDL_Can_Report())
        return;
    refreshCodeSel();
    if (Code_Sel == 0) {
        MSH->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!hasDataRows() || !chosenStillListed())
        return;
    if (print.custom) {
        print.custom(*this);
        return;
    }
    const qint64 key = keyText(Code_Sel).toLongLong();
    if (print.prepare && !print.prepare(*this, key))
        return;
    std::optional<QString> text;
    if (print.textColumn >= 0)
        text = cellText(gridCurrentRow(), print.textColumn);
    else if (print.readText && !(text = print.readText(connection(), key)))
        return;
    ReportRequest request = printRequest(key, text);
    if (print.launch == PrintLaunch::WithDialog)
        MDL_Print_Report(std::move(request));
    else
        MDL_Report_Signs(std::move(request), false);
}
