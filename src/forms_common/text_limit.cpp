/*
 * Holds a multi-line box to a maximum length by trimming the excess after each change.
 */
#include "forms_common/text_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

void dropExcess(QPlainTextEdit* box, int maxLength)
{
    const int excess = int(box->toPlainText().size()) - maxLength;
    if (excess <= 0)
        return;
    // The characters just before the cursor are the ones that came in last.
    QTextCursor cursor = box->textCursor();
    // With a limit of 10, 13 characters and the cursor at 8, positions 5 to 8 go. A cursor nearer
    // the start than the excess means trimming from the end.
    const int end = cursor.position() >= excess ? cursor.position() : int(box->toPlainText().size());
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // This fires textChanged again; the nested call finds no excess and returns.
    cursor.removeSelectedText();
    box->setTextCursor(cursor);
}

}

void MDL_Limit_Text(QPlainTextEdit* box, int maxLength)
{
    if (!box)
        return;
    box->setProperty("maxLength", maxLength);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] { dropExcess(box, maxLength); });
    dropExcess(box, maxLength);
}
