// No text box of the form services hands a control character on: a driver would cut the statement
// at a NUL.
#include "form_fixture.h"

#include <QClipboard>
#include <QPlainTextEdit>

namespace {

const QString Nul(QChar(0));
const QString Zwnj(QChar(0x200C));  // joins nothing, yet belongs to Persian words

using TextRule = ShownForm;

TEST_F(TextRule, OneLineBoxesDropEveryControlCharacter)
{
    const struct {
        QString given;
        QString kept;
    } cases[] = {
        {QStringLiteral("مو") + Nul + QStringLiteral("سسه"), QStringLiteral("موسسه")},
        {QStringLiteral("a\x01\x1f") + QChar(0x7f) + QChar(0x85) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("tab\tand\r\nbreak"), QStringLiteral("tabandbreak")},
        {QStringLiteral("مي") + Zwnj + QStringLiteral("خواهم"), QStringLiteral("مي") + Zwnj + QStringLiteral("خواهم")},
    };
    QLineEdit* box = form->TxT[1];
    for (const auto& c : cases) {
        box->setText(c.given);
        EXPECT_EQ(box->text(), c.kept) << c.given.toStdString();
        box->clear();
        QApplication::clipboard()->setText(c.given);
        box->paste();
        EXPECT_EQ(box->text(), c.kept) << "pasted " << c.given.toStdString();
    }
}

TEST_F(TextRule, TheCursorStaysWhereTheUserWas)
{
    QLineEdit* box = form->TxT[1];
    box->setText(QStringLiteral("abcd"));
    box->setCursorPosition(2);
    box->insert(QStringLiteral("x") + Nul + QStringLiteral("y"));
    EXPECT_EQ(box->text(), QStringLiteral("abxycd"));
    EXPECT_EQ(box->cursorPosition(), 4);
}

// Boxes made after the form was wired (a grid's cell editor, a box added at run time) are under the
// rule once shown; a multi-line box keeps its line breaks; a read-only box shows what it is given.
TEST_F(TextRule, LaterAndMultiLineBoxesAndReadOnlyOnes)
{
    auto* later = new QLineEdit(form.get());
    auto* notes = new QPlainTextEdit(form.get());
    auto* shown = new QLineEdit(form.get());
    shown->setReadOnly(true);
    later->show();
    notes->show();
    shown->show();
    later->setText(QStringLiteral("a") + Nul + QStringLiteral("b"));
    notes->setPlainText(QStringLiteral("line\tone\nline") + Nul + QStringLiteral(" two"));
    shown->setText(QStringLiteral("a") + Nul + QStringLiteral("b"));
    EXPECT_EQ(later->text(), QStringLiteral("ab"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("line\tone\nline two"));
    EXPECT_EQ(shown->text(), QStringLiteral("a") + Nul + QStringLiteral("b"));

    QLineEdit outside;  // a box of no form is left alone
    outside.show();
    outside.setText(QStringLiteral("a") + Nul);
    EXPECT_EQ(outside.text().size(), 2);
}

}
