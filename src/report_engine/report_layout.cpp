#include "report_engine/report_layout.h"

#include "report_engine/report_tables.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {
namespace ReportLayoutTexts {
const QString AtLine = QStringLiteral("سطر %1 قالب: %2");
const QString AtLineOf = QStringLiteral("سطر %1 قالب «%2»: %3");
const QString UnknownTag = QStringLiteral("دستور «%1» شناخته نيست");
const QString Unclosed = QStringLiteral("«%1» بسته نشده است");
const QString UnexpectedEnd = QStringLiteral("«%1» بي آغاز آمده است");
const QString NotHere = QStringLiteral("«%1» اين جا نمي آيد");
const QString GroupKey = QStringLiteral("«group» نام يك ستون مي خواهد");
const QString BadField = QStringLiteral("«{{%1}}» درست نوشته نشده است");
const QString UnknownFilter = QStringLiteral("قالب نمايش «%1» شناخته نيست");
const QString BadOption = QStringLiteral("«%1» براي «%2» درست نيست");
const QString OpenField = QStringLiteral("«{{» بسته نشده است");
const QString BadInclude = QStringLiteral("«include» نام يك فايل قالب از پوشه هاي گزارش مي خواهد، نه «%1»");
const QString NoIncludes = QStringLiteral("«include» در اين قالب پذيرفته نيست");
const QString IncludeLoop = QStringLiteral("«include» به خودش بر مي گردد: %1");
const QString InInclude = QStringLiteral("در «%1»: %2");
const QString MissingValue = QStringLiteral("«include» مقدار «%1» را نداده است");
const QString UnusedValue = QStringLiteral("«%1» در «%2» به كار نرفته است");
const QString IfName = QStringLiteral("«if» نام يك مقدار «include» مي خواهد");
const QString BadCondition =
    QStringLiteral("«if %1» درست نوشته نشده است؛ «if setting.نام» يا «if setting.نام or setting.نام» مي آيد");
const QString UnknownSetting = QStringLiteral("تنظيم چاپ «setting.%1» شناخته نيست");
const QString SettingNotText = QStringLiteral("«setting.%1» تصوير است و به جاي متن نمي آيد");
const QString SettingNotPicture = QStringLiteral("«setting.%1» متن است و به جاي تصوير نمي آيد");
}

// Where a run of text begins: its offset in the text, its line and its file (empty: the layout).
struct TextStart {
    qsizetype offset = 0;
    int line = 0;
    QString source;
};
using TextOrigin = QList<TextStart>;

struct Token {
    bool isTag = false;
    QString text;  // the text, or the tag's name in lower case
    QString args;  // a tag's arguments
    int line = 0;
    QString source;  // the included file the token comes from; empty for the layout itself
    TextOrigin origin;  // a text: where each run of it began, once runs of several files are joined

    TextOrigin textOrigin() const { return origin.isEmpty() ? TextOrigin{{0, line, source}} : origin; }
};

// Says what is wrong and where. The parser moves `source` along with the tokens it takes, so that
// a fault inside an included file names that file and its own line.
class Failure {
public:
    explicit Failure(QString* out) : m_out(out) {}
    bool operator()(int line, const QString& message) const
    {
        if (m_out)
            *m_out = m_source.isEmpty() ? ReportLayoutTexts::AtLine.arg(QString::number(line), message)
                                        : ReportLayoutTexts::AtLineOf.arg(QString::number(line), m_source, message);
        return false;
    }
    bool at(const Token& token, const QString& message) const
    {
        m_source = token.source;
        return (*this)(token.line, message);
    }
    void from(const QString& source) const { m_source = source; }

private:
    QString* m_out;
    mutable QString m_source;
};

bool tokenize(const QString& text, const QString& source, QList<Token>& tokens, const Failure& fail)
{
    fail.from(source);
    int line = 1;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("{%"), pos);
        const qsizetype textEnd = open < 0 ? text.size() : open;
        if (textEnd > pos) {
            const QString chunk = text.mid(pos, textEnd - pos);
            tokens.append({false, chunk, {}, line, source});
            line += int(chunk.count(QLatin1Char('\n')));
        }
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String("%}"), open + 2);
        if (close < 0)
            return fail(line, ReportLayoutTexts::Unclosed.arg(QStringLiteral("{%")));
        const QString inner = text.mid(open + 2, close - open - 2).trimmed();
        static const QRegularExpression blank(QStringLiteral("\\s"));
        const qsizetype space = inner.indexOf(blank);
        Token tag{true, (space < 0 ? inner : inner.left(space)).toLower(), space < 0 ? QString() : inner.mid(space).trimmed(),
                  line, source};
        tokens.append(tag);
        line += int(inner.count(QLatin1Char('\n')));
        pos = close + 2;
    }
    return true;
}

// The mark's arguments: the piece's plain name, then values the piece takes (heading="...").
struct IncludeMark {
    QString name;
    QHash<QString, QString> values;
};

std::optional<IncludeMark> readIncludeMark(const QString& args)
{
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z0-9_]+)((?:\\s+[A-Za-z0-9_]+=\"[^\"]*\")*)$"));
    static const QRegularExpression value(QStringLiteral("([A-Za-z0-9_]+)=\"([^\"]*)\""));
    const QRegularExpressionMatch match = shape.match(args);
    if (!match.hasMatch())
        return std::nullopt;
    IncludeMark mark{match.captured(1), {}};
    for (auto it = value.globalMatch(match.captured(2)); it.hasNext();) {
        const QRegularExpressionMatch pair = it.next();
        mark.values.insert(pair.captured(1), pair.captured(2));
    }
    return mark;
}

// What becomes of an {% if %} block: kept or left out, its marks going with the choice, or left
// as it stands, marks included, for a later reading to choose.
enum class BlockChoice { Keep, LeaveOut, Later };
// Chooses for an if mark; nullopt after telling a fault.
using BlockChooser = std::function<std::optional<BlockChoice>(const Token& mark)>;

// Keeps or leaves out the {% if %} ... {% endif %} blocks as `choose` says, blocks inside a block
// left out going with it. Each token keeps its own line, so a fault after a block left out still
// names its line.
bool keepChosenBlocks(QList<Token>& tokens, const BlockChooser& choose, const Failure& fail)
{
    struct Open {
        Token mark;
        bool keepsText;
        bool keepsMarks;
    };
    QList<Token> kept;
    QList<Open> open;  // the blocks open, outermost first
    for (const Token& token : tokens) {
        const bool outerKept = open.isEmpty() || open.last().keepsText;
        if (token.isTag && token.text == QLatin1String("if")) {
            const std::optional<BlockChoice> choice = choose(token);
            if (!choice)
                return false;
            const bool later = *choice == BlockChoice::Later;
            open.append({token, outerKept && *choice != BlockChoice::LeaveOut, outerKept && later});
            if (outerKept && later)
                kept.append(token);
        } else if (token.isTag && token.text == QLatin1String("endif")) {
            if (open.isEmpty())
                return fail.at(token, ReportLayoutTexts::UnexpectedEnd.arg(token.text));
            if (open.last().keepsMarks)
                kept.append(token);
            open.removeLast();
        } else if (outerKept) {
            kept.append(token);
        }
    }
    if (!open.isEmpty())
        return fail.at(open.last().mark, ReportLayoutTexts::Unclosed.arg(QStringLiteral("if")));
    tokens = kept;
    return true;
}

bool isSettingCondition(const QString& args)
{
    return args.startsWith(QLatin1String("setting."), Qt::CaseInsensitive);
}

// The settings an {% if setting.A or setting.B %} names; nullopt when it is not written so.
std::optional<QStringList> conditionSettings(const QString& args)
{
    static const QRegularExpression orWord(QStringLiteral("\\s+or\\s+"));
    static const QRegularExpression term(QStringLiteral("^setting\\.([A-Za-z_][A-Za-z0-9_]*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& part : args.split(orWord)) {
        const QRegularExpressionMatch match = term.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        names << match.captured(1);
    }
    return names;
}

// A piece's {% if name %} blocks stay where the mark that includes it gives `name` and go where
// it does not, so that one piece serves the layouts that differ by a column or a grouping; the
// names they ask for count as used. Blocks over print settings are the whole layout's to choose.
bool keepGivenBlocks(QList<Token>& tokens, const IncludeMark& mark, QSet<QString>& used, const Failure& fail)
{
    static const QRegularExpression valueName(QStringLiteral("^[A-Za-z0-9_]+$"));
    return keepChosenBlocks(
        tokens,
        [&](const Token& ifMark) -> std::optional<BlockChoice> {
            if (isSettingCondition(ifMark.args))
                return BlockChoice::Later;
            if (!valueName.match(ifMark.args).hasMatch()) {
                fail.at(ifMark, ReportLayoutTexts::IfName);
                return std::nullopt;
            }
            used.insert(ifMark.args);
            return mark.values.contains(ifMark.args) ? BlockChoice::Keep : BlockChoice::LeaveOut;
        },
        fail);
}

// Writes the mark's values in place of the piece's {$name}, in its texts and in its marks'
// arguments; every one the piece names must be given, and every one given must be used, so that
// a misspelt name is not printed over. A piece read as a layout of its own prints {$name} as it
// stands.
bool fillIncludeValues(QList<Token>& tokens, const IncludeMark& mark, const Token& at, const Failure& fail)
{
    static const QRegularExpression slot(QStringLiteral("\\{\\$([A-Za-z0-9_]+)\\}"));
    QSet<QString> used;
    if (!keepGivenBlocks(tokens, mark, used, fail))
        return false;
    for (Token& token : tokens) {
        QString& text = token.isTag ? token.args : token.text;
        QString filled;
        qsizetype last = 0;
        for (auto it = slot.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString name = match.captured(1);
            if (!mark.values.contains(name))
                return fail.at(at, ReportLayoutTexts::MissingValue.arg(name));
            used.insert(name);
            filled += QStringView(text).mid(last, match.capturedStart() - last);
            filled += mark.values.value(name);
            last = match.capturedEnd();
        }
        if (last == 0)
            continue;
        filled += QStringView(text).mid(last);
        text = filled;
    }
    for (auto it = mark.values.keyBegin(); it != mark.values.keyEnd(); ++it)
        if (!used.contains(*it))
            return fail.at(at, ReportLayoutTexts::UnusedValue.arg(*it, mark.name));
    return true;
}

// Puts the tokens of each {% include Name %} in place of the mark. `open` holds the files being
// included, outermost first, so that a file reached again through its own includes is refused.
// Only a plain name passes: the reader looks it up in the report folders and nowhere else.
bool expandIncludes(QList<Token>& tokens, const ReportIncludeReader& read, QStringList& open, const Failure& fail)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token at = tokens.at(i);
        if (!at.isTag || at.text != QLatin1String("include"))
            continue;
        if (!read)
            return fail.at(at, ReportLayoutTexts::NoIncludes);
        const std::optional<IncludeMark> mark = readIncludeMark(at.args);
        if (!mark)
            return fail.at(at, ReportLayoutTexts::BadInclude.arg(at.args));
        if (open.contains(mark->name, Qt::CaseInsensitive))
            return fail.at(at, ReportLayoutTexts::IncludeLoop.arg((open + QStringList{mark->name}).join(QStringLiteral("، "))));
        QString problem;
        std::optional<QString> text = read(mark->name, &problem);
        if (!text)
            return fail.at(at, ReportLayoutTexts::InInclude.arg(mark->name, problem));
        QList<Token> included;
        open.append(mark->name);
        const bool expanded = tokenize(*text, mark->name, included, fail) && fillIncludeValues(included, *mark, at, fail)
                              && expandIncludes(included, read, open, fail);
        open.removeLast();
        if (!expanded)
            return false;
        tokens.remove(i);
        for (qsizetype k = 0; k < included.size(); ++k)
            tokens.insert(i + k, included.at(k));
        i += included.size() - 1;
    }
    return true;
}

// The print settings the layout and its pieces name, in the order they first do: as a value
// ({{ setting.X }}), as a picture (picture:setting.X) and in {% if setting.X %}. A name the
// settings do not have, or a picture printed as a text or a text as a picture, is a fault.
std::optional<QStringList> namedSettings(const QList<Token>& tokens, const Failure& fail)
{
    static const QRegularExpression value(QStringLiteral("\\{\\{\\s*setting\\.([A-Za-z_][A-Za-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression picture(QStringLiteral("picture:setting\\.([A-Za-z_][A-Za-z0-9_]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    // The setting is named at `line` of the token's file; false after telling what is wrong.
    const auto take = [&](const QString& name, const Token& token, int line, std::optional<bool> asPicture) {
        const PrintSetting* setting = MDL_Print_Setting(name);
        fail.from(token.source);
        if (!setting)
            return fail(line, ReportLayoutTexts::UnknownSetting.arg(name));
        if (asPicture && *asPicture != setting->isPicture())
            return fail(line, (*asPicture ? ReportLayoutTexts::SettingNotPicture : ReportLayoutTexts::SettingNotText).arg(name));
        if (!names.contains(setting->column))
            names << setting->column;
        return true;
    };
    for (const Token& token : tokens) {
        if (token.isTag) {
            if (token.text != QLatin1String("if") || !isSettingCondition(token.args))
                continue;
            const std::optional<QStringList> condition = conditionSettings(token.args);
            if (!condition) {
                fail.at(token, ReportLayoutTexts::BadCondition.arg(token.args));
                return std::nullopt;
            }
            for (const QString& name : *condition) {
                if (!take(name, token, token.line, std::nullopt))
                    return std::nullopt;
            }
            continue;
        }
        for (const auto& [pattern, asPicture] : {std::pair{&value, false}, std::pair{&picture, true}}) {
            for (auto it = pattern->globalMatch(token.text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const int line = token.line + int(QStringView(token.text).left(match.capturedStart()).count(QLatin1Char('\n')));
                if (!take(match.captured(1), token, line, asPicture))
                    return std::nullopt;
            }
        }
    }
    return names;
}

// Keeps the {% if setting.X %} blocks whose settings (any of them, with "or") are given, and
// leaves out the others. An if left after the pieces' own were chosen is the layout's: it
// stands, and the parser tells that a layout of its own has no values to give.
bool keepSetBlocks(QList<Token>& tokens, const ReportSettings& settings, const Failure& fail)
{
    return keepChosenBlocks(
        tokens,
        [&settings](const Token& ifMark) {
            if (!isSettingCondition(ifMark.args))
                return BlockChoice::Later;
            for (const QString& name : conditionSettings(ifMark.args).value_or(QStringList())) {
                if (settings.given(name))
                    return BlockChoice::Keep;
            }
            return BlockChoice::LeaveOut;
        },
        fail);
}

// A piece's text joins the text around its mark, so that it reads as if written there.
void joinTexts(QList<Token>& tokens)
{
    QList<Token> joined;
    for (const Token& token : tokens) {
        if (token.isTag || joined.isEmpty() || joined.last().isTag) {
            joined.append(token);
            continue;
        }
        Token& last = joined.last();
        last.origin = last.textOrigin();
        for (TextStart start : token.textOrigin()) {
            start.offset += last.text.size();
            last.origin.append(start);
        }
        last.text += token.text;
    }
    tokens = joined;
}

const QRegularExpression& fieldPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(sum|count|min|max)\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_]*)?\\s*\\)"
                       "|(@?[A-Za-z_][A-Za-z0-9_]*|setting\\.[A-Za-z_][A-Za-z0-9_]*))"
                       "\\s*(?:\\|\\s*([A-Za-z]+)\\s*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool parseField(const QString& inner, int line, ReportField& field, const Failure& fail)
{
    const QRegularExpressionMatch match = fieldPattern().match(inner);
    if (!match.hasMatch())
        return fail(line, ReportLayoutTexts::BadField.arg(inner));
    field.line = line;
    const QString aggregate = match.captured(1).toLower();
    if (aggregate.isEmpty()) {
        field.name = match.captured(3);
    } else {
        static const QHash<QString, ReportAggregate> aggregates{{QStringLiteral("sum"), ReportAggregate::Sum},
                                                                {QStringLiteral("count"), ReportAggregate::Count},
                                                                {QStringLiteral("min"), ReportAggregate::Min},
                                                                {QStringLiteral("max"), ReportAggregate::Max}};
        field.aggregate = aggregates.value(aggregate);
        field.name = match.captured(2);
        if (field.name.isEmpty() && field.aggregate != ReportAggregate::Count)
            return fail(line, ReportLayoutTexts::BadField.arg(inner));
    }
    const QString filter = match.captured(4).toLower();
    if (filter == QLatin1String("amount"))
        field.filter = ReportFilter::Amount;
    else if (filter == QLatin1String("words"))
        field.filter = ReportFilter::Words;
    else if (!filter.isEmpty())
        return fail(line, ReportLayoutTexts::UnknownFilter.arg(match.captured(4)));
    return true;
}

QString placeholder(int index)
{
    return QChar(0xE000) + QString::number(index) + QChar(0xE001);
}

// Fields become placeholders while the table rows are mirrored and the borders of style attributes
// spelled out, then the band is cut at them.
bool makeBand(const QString& raw, const TextOrigin& origin, ReportBand& band, const Failure& fail)
{
    // The line of a place in the text, in the file it came from (which the failure then names).
    const auto lineAt = [&raw, &origin, &fail](qsizetype at) {
        const TextStart* run = &origin.first();
        for (const TextStart& start : origin)
            if (start.offset <= at)
                run = &start;
        fail.from(run->source);
        return run->line + int(QStringView(raw).mid(run->offset, at - run->offset).count(QLatin1Char('\n')));
    };
    qsizetype start = 0;
    while (start < raw.size() && raw.at(start).isSpace())
        ++start;
    band.line = lineAt(start);
    QString marked;
    QList<ReportField> fields;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = raw.indexOf(QLatin1String("{{"), pos);
        if (open < 0) {
            marked += raw.mid(pos);
            break;
        }
        const int fieldLine = lineAt(open);
        const qsizetype close = raw.indexOf(QLatin1String("}}"), open + 2);
        if (close < 0)
            return fail(fieldLine, ReportLayoutTexts::OpenField);
        ReportField field;
        if (!parseField(raw.mid(open + 2, close - open - 2), fieldLine, field, fail))
            return false;
        marked += raw.mid(pos, open - pos) + placeholder(int(fields.size()));
        fields.append(field);
        pos = close + 2;
    }

    static const QRegularExpression cut(QStringLiteral("\\x{E000}(\\d+)\\x{E001}"));
    const QString mirrored = MDL_Spell_Out_Style_Borders(MDL_Mirror_Table_Rows(marked));
    qsizetype last = 0;
    for (auto it = cut.globalMatch(mirrored); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        band.texts.append(mirrored.mid(last, match.capturedStart() - last));
        band.fields.append(fields.value(match.captured(1).toInt()));
        last = match.capturedEnd();
    }
    band.texts.append(mirrored.mid(last));
    return true;
}

bool parsePageOptions(const QString& args, int line, ReportPageSetup& page, const Failure& fail)
{
    static const QRegularExpression option(
        QStringLiteral("([A-Za-z]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|(\\S+))"));
    static const QHash<QString, QPageSize::PageSizeId> sizes{
        {QStringLiteral("a3"), QPageSize::A3}, {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5}, {QStringLiteral("letter"), QPageSize::Letter},
        {QStringLiteral("legal"), QPageSize::Legal}};
    QString rest = args;
    for (auto it = option.globalMatch(args); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rest.replace(match.captured(0), QString());
        const QString key = match.captured(1).toLower();
        const QString value = match.captured(2) + match.captured(3) + match.captured(4);
        bool ok = true;
        if (key == QLatin1String("size") && sizes.contains(value.toLower())) {
            page.size = sizes.value(value.toLower());
        } else if (key == QLatin1String("orientation") && value.toLower() == QLatin1String("portrait")) {
            page.orientation = QPageLayout::Portrait;
        } else if (key == QLatin1String("orientation") && value.toLower() == QLatin1String("landscape")) {
            page.orientation = QPageLayout::Landscape;
        } else if (key == QLatin1String("margin")) {
            page.marginMm = value.toDouble(&ok);
            ok = ok && page.marginMm >= 0 && page.marginMm <= 60;
        } else if (key == QLatin1String("fontsize")) {
            page.fontSize = value.toDouble(&ok);
            ok = ok && page.fontSize >= 4 && page.fontSize <= 72;
        } else if (key == QLatin1String("font") && !value.trimmed().isEmpty()) {
            page.font = value.trimmed();
        } else {
            ok = false;
        }
        if (!ok)
            return fail(line, ReportLayoutTexts::BadOption.arg(match.captured(0), QStringLiteral("page")));
    }
    if (!rest.trimmed().isEmpty())
        return fail(line, ReportLayoutTexts::BadOption.arg(rest.trimmed(), QStringLiteral("page")));
    return true;
}

// How many rows a line of the repeated part holds: none given, one; "across=N", N from 1 to 6.
bool parseRowsOptions(const QString& args, int line, int& across, const Failure& fail)
{
    static const QRegularExpression option(QStringLiteral("^across\\s*=\\s*\"?([1-6])\"?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (args.isEmpty())
        return true;
    const QRegularExpressionMatch match = option.match(args);
    if (!match.hasMatch())
        return fail(line, ReportLayoutTexts::BadOption.arg(args, QStringLiteral("rows")));
    across = match.captured(1).toInt();
    return true;
}

bool isBlankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

class Parser {
public:
    Parser(const QList<Token>& tokens, const Failure& fail) : m_tokens(tokens), m_fail(fail) {}

    bool parse(ReportLayout& layout)
    {
        m_layout = &layout;
        return body(QString(), layout.body, nullptr, true);
    }

private:
    // The blocks up to `endTag` (the end of the text for the top level).
    bool body(const QString& endTag, QList<ReportBlock>& blocks, const Token* opening, bool topLevel)
    {
        while (m_pos < m_tokens.size()) {
            const Token& token = take();
            if (!token.isTag) {
                if (isBlankText(token.text))
                    continue;
                ReportBlock block;
                block.line = token.line;
                if (!makeBand(token.text, token.textOrigin(), block.band, m_fail))
                    return false;
                blocks.append(block);
                continue;
            }
            if (!endTag.isEmpty() && token.text == endTag)
                return true;
            if (!tag(token, blocks, topLevel))
                return false;
        }
        if (opening)
            return m_fail.at(*opening, ReportLayoutTexts::Unclosed.arg(endTag.mid(3)));
        return true;
    }

    bool tag(const Token& token, QList<ReportBlock>& blocks, bool topLevel)
    {
        const QString& name = token.text;
        static const QStringList topLevelOnly{QStringLiteral("page"), QStringLiteral("style"),
                                              QStringLiteral("pageheader"), QStringLiteral("pagefooter")};
        if (topLevelOnly.contains(name) && !topLevel)
            return m_fail(token.line, ReportLayoutTexts::NotHere.arg(name));
        if (name == QLatin1String("group")) {
            static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!column.match(token.args).hasMatch())
                return m_fail(token.line, ReportLayoutTexts::GroupKey);
            ReportBlock group;
            group.kind = ReportBlock::Kind::Group;
            group.key = token.args;
            group.line = token.line;
            if (!body(QStringLiteral("endgroup"), group.children, &token, false))
                return false;
            blocks.append(group);
            return true;
        }
        if (name == QLatin1String("rows")) {
            ReportBlock rows;
            rows.kind = ReportBlock::Kind::Rows;
            rows.line = token.line;
            if (!parseRowsOptions(token.args, token.line, rows.across, m_fail) || !leadingContinued(rows.children)
                || !bandUpTo(QStringLiteral("endrows"), token, rows.band))
                return false;
            blocks.append(rows);
            return true;
        }
        if (name == QLatin1String("continued")) {
            // Inside a group, once: there is nothing to go on from outside every group.
            const auto isContinued = [](const ReportBlock& block) { return block.kind == ReportBlock::Kind::Continued; };
            if (topLevel || std::any_of(blocks.cbegin(), blocks.cend(), isContinued))
                return m_fail(token.line, ReportLayoutTexts::NotHere.arg(name));
            return continued(token, blocks);
        }
        if (name == QLatin1String("pageheader") || name == QLatin1String("pagefooter")) {
            ReportBand band;
            if (!bandUpTo(QStringLiteral("end") + name, token, band))
                return false;
            (name == QLatin1String("pageheader") ? m_layout->pageHeader : m_layout->pageFooter) = band;
            return true;
        }
        if (name == QLatin1String("style")) {
            QString css;
            if (!rawUpTo(QStringLiteral("endstyle"), token, css))
                return false;
            m_layout->style += MDL_Spell_Out_Borders(css);
            return true;
        }
        if (name == QLatin1String("page"))
            return parsePageOptions(token.args, token.line, m_layout->page, m_fail);
        if (name.startsWith(QLatin1String("end")))
            return m_fail(token.line, ReportLayoutTexts::UnexpectedEnd.arg(name));
        return m_fail(token.line, ReportLayoutTexts::UnknownTag.arg(name));
    }

    bool continued(const Token& opening, QList<ReportBlock>& blocks)
    {
        ReportBlock continued;
        continued.kind = ReportBlock::Kind::Continued;
        continued.line = opening.line;
        if (!bandUpTo(QStringLiteral("endcontinued"), opening, continued.band))
            return false;
        blocks.append(continued);
        return true;
    }

    // The continued part that rows may open with, before their own text: the head of the rows
    // over each page they go on to. Anywhere else in the rows it is a fault, as any mark is.
    bool leadingContinued(QList<ReportBlock>& blocks)
    {
        qsizetype next = m_pos;
        while (next < m_tokens.size() && !m_tokens.at(next).isTag && isBlankText(m_tokens.at(next).text))
            ++next;
        if (next == m_tokens.size() || !m_tokens.at(next).isTag || m_tokens.at(next).text != QLatin1String("continued"))
            return true;
        m_pos = next;
        return continued(take(), blocks);
    }

    // The text up to `endTag`, without tags in between.
    bool rawUpTo(const QString& endTag, const Token& opening, QString& text, TextOrigin* origin = nullptr)
    {
        while (m_pos < m_tokens.size()) {
            const Token& token = take();
            if (!token.isTag) {
                for (TextStart start : token.textOrigin()) {
                    start.offset += text.size();
                    if (origin)
                        origin->append(start);
                }
                text += token.text;
                continue;
            }
            if (token.text == endTag)
                return true;
            return m_fail(token.line, ReportLayoutTexts::NotHere.arg(token.text));
        }
        return m_fail.at(opening, ReportLayoutTexts::Unclosed.arg(endTag.mid(3)));
    }

    bool bandUpTo(const QString& endTag, const Token& opening, ReportBand& band)
    {
        const Token& next = m_pos < m_tokens.size() ? m_tokens.at(m_pos) : opening;
        QString text;
        TextOrigin origin;
        if (!rawUpTo(endTag, opening, text, &origin))
            return false;
        if (origin.isEmpty())
            origin.append({0, next.line, next.source});
        return makeBand(text, origin, band, m_fail);
    }

    const Token& take()
    {
        const Token& token = m_tokens.at(m_pos++);
        m_fail.from(token.source);
        return token;
    }

    const QList<Token>& m_tokens;
    const Failure& m_fail;
    qsizetype m_pos = 0;
    ReportLayout* m_layout = nullptr;
};

// ---- Mirroring table rows ----

struct HtmlTag {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString name;  // lower case
    bool closing = false;
    bool leftToRight = false;
};

QList<HtmlTag> scanTags(const QString& html)
{
    static const QRegularExpression tagPattern(
        QStringLiteral("<!--.*?-->|<\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)([^>]*)>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ltr(QStringLiteral("\\bdir\\s*=\\s*[\"']?ltr"), QRegularExpression::CaseInsensitiveOption);
    QList<HtmlTag> tags;
    for (auto it = tagPattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(2).isEmpty())
            continue;  // a comment
        tags.append({match.capturedStart(), match.capturedEnd(), match.captured(2).toLower(),
                     !match.captured(1).isEmpty(), ltr.match(match.captured(3)).hasMatch()});
    }
    return tags;
}

// Replacements of spans of the text; a replacement covering earlier ones takes them in.
class Edits {
public:
    explicit Edits(const QString& text) : m_text(text) {}

    QString span(qsizetype begin, qsizetype end) const
    {
        QString out;
        qsizetype pos = begin;
        for (auto it = m_edits.lowerBound(begin); it != m_edits.end() && it.key() < end; ++it) {
            out += m_text.mid(pos, it.key() - pos) + it.value().second;
            pos = it.value().first;
        }
        return out + m_text.mid(pos, end - pos);
    }

    void replace(qsizetype begin, qsizetype end, const QString& with)
    {
        m_edits.erase(m_edits.lowerBound(begin), m_edits.lowerBound(end));
        m_edits.insert(begin, {end, with});
    }

private:
    const QString& m_text;
    QMap<qsizetype, std::pair<qsizetype, QString>> m_edits;
};

struct LaidOutFrame {
    bool mirrored = false;
    QList<std::pair<qsizetype, qsizetype>> cells;
    qsizetype openCell = -1;
};

void closeCell(LaidOutFrame& row, qsizetype at)
{
    if (row.openCell >= 0)
        row.cells.append({row.openCell, at});
    row.openCell = -1;
}

void closeRow(LaidOutFrame& row, qsizetype at, Edits& edits)
{
    closeCell(row, at);
    if (!row.mirrored || row.cells.size() < 2)
        return;
    QString reversed;
    for (auto it = row.cells.crbegin(); it != row.cells.crend(); ++it)
        reversed += edits.span(it->first, it->second);
    edits.replace(row.cells.first().first, row.cells.last().second, reversed);
}

}

QString MDL_Mirror_Table_Rows(const QString& html)
{
    // Each open table holds whether it is mirrored and the row open in it, if any.
    struct TableFrame {
        bool mirrored = true;
        std::optional<LaidOutFrame> row;
    };
    Edits edits(html);
    QList<TableFrame> tables;
    for (const HtmlTag& tag : scanTags(html)) {
        if (tag.name == QLatin1String("table")) {
            if (!tag.closing) {
                tables.append({!tag.leftToRight, std::nullopt});
            } else if (!tables.isEmpty()) {
                if (tables.last().row)
                    closeRow(*tables.last().row, tag.begin, edits);
                tables.removeLast();
            }
            continue;
        }
        if (tables.isEmpty())
            continue;
        TableFrame& table = tables.last();
        if (tag.name == QLatin1String("tr")) {
            if (table.row)
                closeRow(*table.row, tag.begin, edits);
            table.row.reset();
            if (!tag.closing)
                table.row = LaidOutFrame{table.mirrored, {}, -1};
        } else if ((tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) && table.row) {
            if (tag.closing) {
                closeCell(*table.row, tag.end);
            } else {
                closeCell(*table.row, tag.begin);
                table.row->openCell = tag.begin;
            }
        }
    }
    return edits.span(0, html.size());
}

std::optional<ReportLayout> MDL_Parse_Report_Layout(const QString& text, QString* error, const ReportIncludeReader& include,
                                                    const ReportSettingsReader& settings)
{
    const Failure fail(error);
    QList<Token> tokens;
    QStringList open;
    if (!tokenize(text, QString(), tokens, fail) || !expandIncludes(tokens, include, open, fail))
        return std::nullopt;
    const std::optional<QStringList> names = namedSettings(tokens, fail);
    if (!names)
        return std::nullopt;
    ReportLayout layout;
    if (!names->isEmpty() && settings) {
        std::optional<ReportSettings> read = settings(*names, error);
        if (!read)
            return std::nullopt;
        layout.settings = std::move(*read);
    }
    if (!keepSetBlocks(tokens, layout.settings, fail))
        return std::nullopt;
    joinTexts(tokens);
    if (!Parser(tokens, fail).parse(layout))
        return std::nullopt;
    return layout;
}
