// Issuing participation receipts: the only place that creates rows of K_KM_Ghabz. One receipt per
// chosen benefactor who is still an active candidate and still due by the run's month, for his
// monthly amount times his period rounded to tens, numbered in the order of the candidates.
// The receipts of a run are exactly the rows its inserts gave back, never a range of numbers
// that other workstations also write; a run's receipts, its log row and its messages are kept
// together or not at all.
#pragma once

#include "report_engine/report_document.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct ReceiptIssue {
    qint32 collector = 0;       // Code_KT
    QString issueDate;          // yyyy/mm/dd
    QString description;        // Babat, at most 50 characters
    qint32 documentNumber = 0;  // Ghabz_Daste
    QList<qint64> benefactors;  // the chosen Code_KM
};

// Creates the receipts of the chosen benefactors among the current issue candidates
// (issue_candidates.h) as one unit of work (a part of the caller's unit when it runs inside
// one), in blocks told to `progress`, which may stop the work (nothing is then kept). `issued`
// receives the new receipt numbers in the order of the candidates, and the receipt range table
// holds them (key_tables.h). False when stopped or after a reported failure; nothing then is
// kept. A chosen benefactor whom another workstation's run has made no longer due gets none.
bool MDL_Issue_Receipts(const ReceiptIssue& issue, QList<qint64>& issued, const ReportProgress& progress = {});

// The chosen candidates (the chosen table must hold the choice) whose receipt would pass the 32-bit
// column it goes into, as (Code_KM, amount): the run leaves them out. None after a reported failure.
std::optional<QList<QPair<qint64, qint64>>> MDL_Issue_Amounts_Too_Large();

// The participation-receipt message and its switch, in the office's settings row.
struct ReceiptSms {
    bool on = false;
    QString text;
    // The settings could not be read (reported): a run must not go on as if they were off.
    bool failed = false;
    // Messages are made only while switched on with a template that is not blank.
    bool inUse() const { return on && !text.trimmed().isEmpty(); }
};
ReceiptSms MDL_Receipt_Sms();

// True when a chosen benefactor among the candidates has a mobile that messages are sent to
// (11 characters beginning "09"); the chosen table must hold the choice. None after a reported
// failure.
std::optional<bool> MDL_Chosen_Have_Mobile();

// Queues one message per receipt of the range table for its benefactor whose mobile takes
// messages: the template's placeholders replaced, in order and each as often as it stands,
// by the receipt's values ("@DATE" by `issueDate`; an empty column by nothing), cut to the
// queue's 500 characters. False after a reported failure.
bool MDL_Queue_Receipt_Sms(const QString& templateText, const QString& issueDate, const ReportProgress& progress = {});

// The statement that queues, as the routine above does, the message of `templateText` for each
// receipt G of `receipts` (the tables of a FROM clause, "K_KM_Ghabz G" among them, joined by
// `condition`). Its values: MDL_Receipt_Sms_Values, then those of `condition`.
QString MDL_Receipt_Sms_Insert(const QString& templateText, const QString& receipts, const QString& condition);
QVariantList MDL_Receipt_Sms_Values(const QString& templateText, const QString& date);

// The condition that the mobile in `column` takes messages: 11 characters beginning "09". It is a
// pattern, whose share of the benefactors PostgreSQL estimates from its statistics; a length
// and a substring it takes for nearly none, and then reads every receipt of every benefactor to
// find the few a statement wants.
QString MDL_Mobile_Takes_Messages(const QString& column);

// The message of a receipt G of benefactor K as one SQL expression: the template (bound first)
// with every placeholder replaced, "@DATE" by the bound value after it. Only the placeholders
// `templateText` holds are replaced, so a message costs no total or address it does not show;
// "@ADD" reads the Street and Region that MDL_Receipt_Message_Joins joins after K.
QString MDL_Receipt_Message_Expression(const QString& templateText);
QString MDL_Receipt_Message_Joins(const QString& templateText);

// The whole issue as the issue dialog runs it: the receipts, the log row of the run (`logText`)
// and, given a template, the messages, in one unit of work. False when stopped or failed
// (reported); nothing is then kept.
bool MDL_Run_Receipt_Issue(const ReceiptIssue& issue, const std::optional<QString>& smsTemplate, const QString& logText,
                           QList<qint64>& issued, const ReportProgress& progress = {});
