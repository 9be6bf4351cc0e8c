// What the report tests share: Persian literals, the shipped layouts copied into a program
// folder, and a printer that takes the printer dialog's choice and writes the preview to PDF.
#pragma once

#include "support/scripted_prompter.h"

#include "forms_common/report_support.h"
#include "report_engine/report_preview.h"
#include "reports/filter_frame.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace report_test {

inline QString fa(const char* text)
{
    return QString::fromUtf8(text);
}

// The conditions of a report's rows with the rows of these tick box indexes ticked.
inline ChartCondition ownConditions(const QList<ReportRow>& rows, const QHash<int, FilterRowInput>& byCheck)
{
    QList<FilterRowInput> inputs;
    for (const ReportRow& row : rows)
        inputs << byCheck.value(row.filter.check);
    return MDL_Filter_Conditions(MDL_Filter_Defs(rows), inputs).where;
}

// Copies the shipped layouts of these names, with the pieces they include, into `folder`/Report;
// false when one is missing.
inline bool copyLayouts(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        if (!copyShippedLayout(name, folder + QStringLiteral("/Report")))
            return false;
    }
    return true;
}

// Whether a preview keeps its window (maximised, the page as wide as it) rather than taking the
// fixed size and zoom.
inline bool keepsWindow(const ReportPreview* preview)
{
    return preview->windowState().testFlag(Qt::WindowMaximized) && preview->pages()->zoom() != 1.0;
}

// Answers the printer dialog with "print" and writes the preview to `pdf`; notes for each
// preview whether it kept its window.
struct PdfPrinter {
    ScriptedPrompter prompter;
    QString pdf;
    QList<bool> keptWindows;

    PdfPrinter()
    {
        prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        });
        prompter.windows.insert(QStringLiteral("frmRPT"), [this](QDialog* dialog) {
            QString error;
            auto* preview = qobject_cast<ReportPreview*>(dialog);
            keptWindows << keepsWindow(preview);
            EXPECT_TRUE(preview->document().writePdf(pdf, {}, &error)) << error.toStdString();
            return int(QDialog::Rejected);
        });
    }

    // The text of the PDF last written, without blanks and line breaks; as it stands on paper, each
    // of its lines squeezed on a line of its own, so that a row of a table reads as one line.
    QString text(PdfText order = PdfText::ReadingOrder) const
    {
        if (order == PdfText::ReadingOrder)
            return squeezed(pdfPages(pdf).join(QString()));
        QStringList lines = pdfPages(pdf, order).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = squeezed(line);
        return lines.join(QLatin1Char('\n'));
    }
};

}  // namespace report_test
