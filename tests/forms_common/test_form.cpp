/*
 * Builds two small windows for exercising the form services: an edit form with many kinds of
 * control, and a question with two answers. The edit form creates its controls, lays them out,
 * disables what browsing must not touch and only then runs the load step. Its click handlers
 * append a word to a shared list in the order they ran, so a test can compare the whole sequence.
 * New, save and cancel also switch the form's mode, while edit, delete, print and find only
 * record.
 */
#include "test_form.h"

#include "core/globals.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/persian_date.h"
#include "forms_common/standard_controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void DateStandIn::focusOutEvent(QFocusEvent* event)
{
    // An empty box stays empty. The date is completed before the base handler runs, because that
    // handler emits editingFinished and its listeners must read the completed text.
    if (!text().isEmpty())
        setText(MDL_Date_Format(text(), QStringLiteral("/")));
    QLineEdit::focusOutEvent(event);
}

namespace {
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return MDL_New_Control<QPushButton>(parent, name, QString::fromUtf8(caption));
}
}

TestForm::TestForm(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_Test"));
    setWindowTitle(QStringLiteral("فرم آزمايشي"));
    // The layout and the browse state dereference the controls, so creation comes first.
    createControls();
    layOut();
    setBrowseState();
    Form_Load();
}

void TestForm::createControls()
{
    for (int i = 0; i < 3; ++i)
        TxT.create(this, i);
    Z_Date.create(this, 0);
    Z_Date.create(this, 1);
    for (int i = 0; i < 2; ++i)
        Combox.create(this, i)->addItems({QStringLiteral("نقدي"), QStringLiteral("چك")});
    // Only the first combo accepts typed text; the second stays limited to its two items.
    Combox[0]->setEditable(true);
    CheBox.create(this, 0, QStringLiteral("فعال"));
    ChBox.create(this, 0, QStringLiteral("چاپ رسيد"));
    PicI.create(this, 0);
    MSH = MDL_New_Control<QTableWidget>(this, "MSH", 2, 2);
    MSH->setHorizontalHeaderLabels({QStringLiteral("كد"), QStringLiteral("نام")});
    cmdNew = button(this, "cmdNew", "جديد");
    cmdEdit = button(this, "cmdEdit", "اصلاح");
    cmdSave = button(this, "cmdSave", "ذخيره");
    cmdDelete = button(this, "cmdDelete", "حذف");
    cmdCancel = button(this, "cmdCancel", "انصراف");
    cmdExit = button(this, "cmdExit", "خروج");
    cmdPrint = button(this, "cmdPrint", "چاپ");
    cmdFind = button(this, "cmdFind", "جستجو");
}

void TestForm::layOut()
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("كد:"), TxT[0]);
    fields->addRow(QStringLiteral("نام:"), TxT[1]);
    fields->addRow(QStringLiteral("مبلغ:"), TxT[2]);
    fields->addRow(QStringLiteral("از تاريخ:"), Z_Date[0]);
    fields->addRow(QStringLiteral("تا تاريخ:"), Z_Date[1]);
    fields->addRow(QStringLiteral("نوع:"), Combox[0]);
    fields->addRow(QStringLiteral("صندوق:"), Combox[1]);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(CheBox[0]);
    ticks->addWidget(ChBox[0]);
    ticks->addWidget(PicI[0]);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdSave, cmdDelete, cmdCancel, cmdPrint, cmdFind, cmdExit})
        buttons->addWidget(b);
    // The inner layouts have no parent until addLayout hands them to this one, which then owns
    // them.
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(ticks);
    page->addWidget(MSH);
    page->addLayout(buttons);
}

void TestForm::setBrowseState()
{
    // The grid and the New, Edit, Delete, Print, Find and Exit buttons are not listed and stay
    // enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{TxT[0], TxT[1], TxT[2], Z_Date[0], Z_Date[1], Combox[0], Combox[1], CheBox[0],
                                                      ChBox[0], PicI[0], cmdSave, cmdCancel})
        w->setEnabled(false);
}

void TestForm::cmdNew_Click()
{
    calls << QStringLiteral("new");
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    // Set after the clearing, so that the new code is not cleared with the rest.
    TxT[0]->setText(QStringLiteral("1"));
}

void TestForm::CmdSave_Click()
{
    // A failed check leaves no entry in the list and the mode unchanged.
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive))
        return;
    if (beforeSave)
        beforeSave();
    // The date is read after the hook, so a change made there shows in the entry, as in "save
    // 1394/05/10".
    calls << QStringLiteral("save ") + Z_Date[1]->text();
    MDL_Form_Mode(this);
}

void TestForm::cmdCancel_Click()
{
    calls << QStringLiteral("cancel");
    MDL_Form_Mode(this);
    // A disabled button cannot take the focus.
    if (cmdNew->isEnabled())
        cmdNew->setFocus();
}

void TestForm::cmdExit_Click()
{
    calls << QStringLiteral("exit");
    MDL_Form_Close(this);
}

void TestForm::cmdEdit_Click()
{
    calls << QStringLiteral("edit");
}

void TestForm::cmdDelete_Click()
{
    calls << QStringLiteral("delete");
}

void TestForm::cmdPrint_Click()
{
    calls << QStringLiteral("print");
}

void TestForm::cmdFind_Click()
{
    calls << QStringLiteral("find");
}

QuestionForm::QuestionForm(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_Question"));
    cmdOK = button(this, "cmdOK", "بله");
    cmdNO = button(this, "cmdNO", "خير");
    auto* row = new QHBoxLayout(this);
    row->addWidget(cmdOK);
    row->addWidget(cmdNO);
    Form_Load();
}

void QuestionForm::cmdOK_Click()
{
    calls << QStringLiteral("ok");
    // OK ends with 6 and No with 7, which is how a caller tells the answers apart.
    done(6);
}

void QuestionForm::cmdNO_Click()
{
    calls << QStringLiteral("no");
    done(7);
}
