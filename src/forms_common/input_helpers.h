// Small routines that forms and input controls share for their entry fields: the required-field
// check, the focus look of edit boxes, digit filters, amounts with separators and back, a combo
// box filled from a query, the open-file chooser and a delimited text split into parts.
#pragma once

#include "core/connection.h"

#include <QString>
#include <qnamespace.h>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

// The number at the start of a text, as the program reads typed numbers: blanks are skipped, a
// sign and one decimal point are taken, reading stops at the first other character; Persian and
// Arabic-Indic digits count as digits. "" and "abc" are 0, "12abc" is 12.
double MDL_Val(const QString& text);

// The whole number a box of digits holds: the digits at its start, Persian and Arabic-Indic ones
// too; 0 for an empty box.
qint64 MDL_Box_Number(const QLineEdit* box);

// Shows in `box` the next free code of `keyColumn` in `table` of the program database (`first`
// when the table has none); the box is left empty when the code cannot be read.
void MDL_Show_Next_Code(QLineEdit* box, const QString& keyColumn, const QString& table, qint64 first = 1);

// Text typed by a user as the program stores and searches it: the Persian keyboard's ی and ک
// become the letters ي and ك the data is kept with, so a name is found whichever keyboard typed it.
QString MDL_Stored_Letters(const QString& text);

// The number as a qint32 when it is whole and within range (a typed code, say); none otherwise.
std::optional<qint32> MDL_Whole_Int32(double value);

// What a required field must hold: some text, or a number (MDL_Val) of 0.001 or more.
enum class CheckRule { NotEmpty = 0, Positive = 1 };

// A failing control is announced with the message of its rule, titled with its form's caption,
// and takes the focus when enabled; a rule outside the enumeration passes. A control without a
// text is reported to the error handler and fails.
bool MDL_Check_Required(QWidget* control, CheckRule rule);
// A value typed into `control` that its column cannot hold (above `largest`) is announced as too
// large, titled and focused as above.
bool MDL_Check_At_Most(QWidget* control, qint64 value, qint64 largest);
// Tells that the record an editor saves by update is gone (another workstation deleted it) and
// nothing was saved: `text`, or the general message when it is empty; titled with the form's caption.
void MDL_Tell_Record_Gone(QWidget* form, const QString& text = QString());

// The focus look of an edit box: back colour &HD3FEF5, bold when asked, and its text selected
// unless the box was entered by a click (`reason`, from the focus event), which keeps the caret
// where it was put, or the clerk came back to its window, which finds it as he left it; white,
// not bold, once the focus has gone.
void MDL_Text_Focus(QWidget* control, bool bold, Qt::FocusReason reason);
void MDL_Text_Blur(QWidget* control);
// Makes the control take the focus look (bold when asked) by itself on every focus change.
void MDL_Track_Focus_Look(QWidget* control, bool bold = false);

// Key filters over a typed character code (the code becomes 0 when the key is dropped). Codes 1
// to 26 (Backspace, Enter, Ctrl+letters) always pass; Persian and Arabic-Indic digits become the
// digits 0-9. MDL_Key_Number lets the point through as well.
void MDL_Key_Digits(int& KeyAscii);
void MDL_Key_Number(int& KeyAscii);
// Applies the filter to every character typed into the box, and to what is pasted or dropped
// into it as to the same characters typed.
void MDL_Digits_Only(QLineEdit* box, bool allowPoint = false);

// The one digit grouping of the program: "1,234,567". The amount boxes, the grid and printed
// pages all use it and differ only in what 0 shows, each as its own format asks: "" in a box,
// "0" in the grid. A negative amount is a left-to-right isolate (U+2066 "-1,234" U+2069), so
// its minus stands before the digits inside right-to-left text.
QString MDL_Group_Digits(qint64 number, const QString& separator = QStringLiteral(","));

// An amount grouped in threes: MDL_Format_Number(1234567, ",") is "1,234,567". Null, 0 and the
// text "0" give "". Fractions are rounded to the nearest whole number; a text that is not a
// number comes back as it is.
QString MDL_Format_Number(const QVariant& value, const QString& separator = QStringLiteral(","));

// A shown amount back to its whole number: "1,234,567" is 1234567; null and "" are 0.
qint64 MDL_To_Currency(const QVariant& value);

// Fills the combo box with the first column of the rows of `sql` (read on `con`, values bound),
// "همه موارد" first when `addAll`, and selects the first item when `selectFirst` is 1. False
// (reported) when the query failed.
bool MDL_Fill_Combox(QComboBox* combo, Connection& con, qint16 selectFirst, const QString& sql, bool addAll,
                     const QVariantList& params = {});

// Opens an enabled combo box's list for a choice, choosing its first item when none is chosen.
void MDL_Combo_Drop(QComboBox* combo);

// The open-file chooser (through the prompter); "" when cancelled. An empty title is the
// program's title; the filter may be Qt's form or "description|pattern|..." pairs.
QString MDL_File_Dialog(QWidget* parent, const QString& fileName, const QString& filter, const QString& title,
                        const QString& startPath);

// Splits `text` at every `delimiter` (letters compared without regard to case) into `parts`:
// texts, or numbers (MDL_Val) when `numeric`. An empty text leaves `parts` as it was.
void MDL_Split_Criteria(QVariantList& parts, const QString& text, const QString& delimiter, bool numeric);
