#include "controls/code_part.h"

#include "forms_common/input_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

FramedControl::FramedControl(QWidget* parent)
    : InputControl(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    outer->addWidget(m_frame);
    m_row = new QHBoxLayout(m_frame);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(3);
    applyBorder();
}

void FramedControl::setBorderStyle(int style)
{
    m_borderStyle = style;
    applyBorder();
    propertyChanged("BorderStyle");
}

void FramedControl::applyBorder()
{
    m_frame->setFrameShape(m_borderStyle == 0 ? QFrame::NoFrame : QFrame::Box);
}

InputControl::Setting FramedControl::borderStyleSetting()
{
    return {"BorderStyle", 0, [this] { return QVariant(m_borderStyle); },
            [this](const QVariant& v) {
                m_borderStyle = v.toInt();
                applyBorder();
            }};
}

CodePart CodePart::make(QWidget* parent, const QString& caption, int maxLength, int index, bool indexedName)
{
    const QString suffix = QStringLiteral("_%1").arg(index);
    CodePart part;
    part.label = new QLabel(caption, parent);
    part.label->setObjectName(QStringLiteral("Label1") + (indexedName ? suffix : QString()));
    part.code = new ControlBox(parent);
    part.code->setObjectName(QStringLiteral("TxT") + suffix);
    part.code->setMaxLength(maxLength);
    part.code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    part.name = new QLineEdit(parent);
    part.name->setObjectName(QStringLiteral("TxTHesab") + (indexedName ? suffix : QString()));
    part.name->setReadOnly(true);
    part.name->setFocusPolicy(Qt::NoFocus);
    part.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    part.finder = new QToolButton(parent);
    part.finder->setObjectName(QStringLiteral("CmdFindB") + suffix);
    part.finder->setText(QStringLiteral("..."));
    part.finder->setFocusPolicy(Qt::TabFocus);
    return part;
}

void CodePart::addTo(QHBoxLayout* row, int codeStretch, int nameStretch) const
{
    row->addWidget(label);
    row->addWidget(code, codeStretch);
    row->addWidget(name, nameStretch);
    row->addWidget(finder);
}

void MDL_Code_Box_Looks(ControlBox* box, std::function<void()> left)
{
    box->onFocusIn = [box] { MDL_Text_Focus(box, true); };
    box->onFocusOut = [box, left = std::move(left)] {
        MDL_Text_Blur(box);
        if (left)
            left();
    };
}
