/*
 * Tells whether an error means a key already in use and, once the user answers Yes, puts the code
 * given by MDL_Max_Data() into the box.
 */
#include "documents/taken_code.h"

#include "core/data_helpers.h"
#include "core/msgbox.h"

#include <QLineEdit>

namespace {
namespace TakenCodeTitleText {
const QString Title = QStringLiteral("كد تكراري");
}
constexpr qint32 FirstCode = 1;
}

bool MDL_Is_Taken_Code(const AppError& error)
{
    return error.kind == ErrorKind::DuplicateKey || error.kind == ErrorKind::DuplicateChange;
}

void MDL_Ask_New_Code(QLineEdit* box, const char* keyColumn, const char* table, const QString& question)
{
    if (MDL_Msgbox(question, MsgKind::WarningQuestion, TakenCodeTitleText::Title) != MsgAnswer::Yes)
        return;
    // An invalid result leaves the box's old text as it was.
    const QVariant next = MDL_Max_Data(Con_H, QLatin1String(keyColumn), QLatin1String(table), FirstCode);
    if (next.isValid())
        box->setText(next.toString());
}
