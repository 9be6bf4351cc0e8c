/*
 * Walks the SQL text once from left to right and cuts it at each ";" that stands outside quotes
 * and comments. The loop steps over blanks, comments and whole tokens, so it meets a ";" only
 * between tokens. Each helper takes the index where something begins and returns the index just
 * after it; an unclosed quote or comment reaches the end of the text. A piece counts as a
 * statement only when a token was seen in it. The test for a lone SELECT rests on the same split.
 */
#include "db/sql_text.h"

namespace {

// The "$" counts as part of a word because PostgreSQL allows it inside names: in a$b$ it opens no
// dollar quote.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Splits the text at the ";" that the engine reads as statement ends.
class Splitter {
public:
    // The text is kept by reference, so it must outlive the splitter.
    Splitter(const QString& sql, Engine engine)
        : m_sql(sql)
        , m_pg(engine == Engine::PostgreSQL)
    {
    }

    QStringList run()
    {
        qsizetype i = 0;
        while (i < m_sql.size()) {
            const QChar c = m_sql[i];
            if (c == QLatin1Char(';')) {
                finish(i);
                // The next statement begins after the ";", which therefore belongs to neither
                // piece.
                m_start = ++i;
                continue;
            }
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (c == QLatin1Char('-') && next(i) == QLatin1Char('-')) {
                i = lineEnd(i);
                continue;
            }
            if (c == QLatin1Char('/') && next(i) == QLatin1Char('*')) {
                i = blockCommentEnd(i);
                continue;
            }
            // Blanks and comments went on to the next round above, so only a real token marks the
            // piece as code.
            m_hasCode = true;
            i = tokenEnd(i);
        }
        // The last statement needs no ";" after it; with nothing but blanks or comments left, this
        // adds nothing.
        finish(m_sql.size());
        return m_statements;
    }

private:
    QChar next(qsizetype i) const { return i + 1 < m_sql.size() ? m_sql[i + 1] : QChar(); }

    void finish(qsizetype end)
    {
        // The piece is cut from the text as written, so comments before or inside a statement stay
        // in it.
        if (m_hasCode)
            m_statements << m_sql.mid(m_start, end - m_start).trimmed();
        m_hasCode = false;
    }

    qsizetype lineEnd(qsizetype i) const
    {
        const qsizetype end = m_sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? m_sql.size() : end + 1;
    }

    // PostgreSQL nests block comments; SQLite ends one at the first "*/". An unclosed comment
    // runs to the end of the text.
    qsizetype blockCommentEnd(qsizetype i) const
    {
        int depth = 0;
        while (i < m_sql.size()) {
            if (m_sql[i] == QLatin1Char('/') && next(i) == QLatin1Char('*') && (m_pg || depth == 0)) {
                ++depth;
                i += 2;
            } else if (m_sql[i] == QLatin1Char('*') && next(i) == QLatin1Char('/')) {
                i += 2;
                if (--depth == 0)
                    return i;
            } else {
                ++i;
            }
        }
        return i;
    }

    // A quoted text or name closed by `quote`, doubled to stand for itself; with backslash
    // escapes a backslash takes the next character as it is.
    qsizetype quotedEnd(qsizetype i, QChar quote, bool backslashes) const
    {
        ++i;
        while (i < m_sql.size()) {
            const QChar c = m_sql[i];
            if (backslashes && c == QLatin1Char('\\')) {
                // A backslash as the very last character leads one past the size; the loops
                // compare with "<", so they stop all the same.
                i += 2;
                continue;
            }
            if (c == quote) {
                // In 'it''s' the doubled quote is stepped over as a pair, and the text ends at the
                // last quote.
                if (next(i) == quote) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }

    // $tag$ ... $tag$, where the tag is empty or a name; -1 when `i` does not open one.
    qsizetype dollarQuoteEnd(qsizetype i) const
    {
        if (i > 0 && isWordChar(m_sql[i - 1]))
            return -1;
        qsizetype j = i + 1;
        while (j < m_sql.size() && m_sql[j] != QLatin1Char('$')) {
            const QChar c = m_sql[j];
            // A digit may not come first in a tag, so the parameter $1 is not taken for an opening
            // quote.
            if (!(c.isLetter() || c == QLatin1Char('_') || (j > i + 1 && c.isDigit())))
                return -1;
            ++j;
        }
        if (j >= m_sql.size())
            return -1;
        // The tag is compared with both its "$" signs: $fn$ is closed by the next $fn$, while a $$
        // between them is plain text.
        const QString tag = m_sql.mid(i, j - i + 1);
        const qsizetype close = m_sql.indexOf(tag, j + 1);
        return close < 0 ? m_sql.size() : close + tag.size();
    }

    qsizetype tokenEnd(qsizetype i) const
    {
        const QChar c = m_sql[i];
        if (c == QLatin1Char('\''))
            return quotedEnd(i, c, false);
        if (c == QLatin1Char('"'))
            return quotedEnd(i, c, false);
        if (!m_pg && c == QLatin1Char('`'))
            return quotedEnd(i, c, false);
        // A name in brackets ends at the first "]"; there is no doubling here as with the other
        // quotes.
        if (!m_pg && c == QLatin1Char('[')) {
            const qsizetype close = m_sql.indexOf(QLatin1Char(']'), i + 1);
            return close < 0 ? m_sql.size() : close + 1;
        }
        if (m_pg && c == QLatin1Char('$')) {
            const qsizetype end = dollarQuoteEnd(i);
            if (end >= 0)
                return end;
        }
        // E'...' takes backslash escapes on PostgreSQL whatever the server's setting.
        if (m_pg && (c == QLatin1Char('E') || c == QLatin1Char('e')) && next(i) == QLatin1Char('\'')
            && (i == 0 || !isWordChar(m_sql[i - 1])))
            return quotedEnd(i + 1, QLatin1Char('\''), true);
        // A word is taken whole, so an "e" at its end is never tried as the start of an escape
        // string.
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < m_sql.size() && isWordChar(m_sql[j]))
                ++j;
            return j;
        }
        return i + 1;
    }

    const QString& m_sql;
    const bool m_pg;
    qsizetype m_start = 0;
    bool m_hasCode = false;
    QStringList m_statements;
};

}

QStringList MDL_Split_Statements(const QString& sql, const Dialect& dialect)
{
    return Splitter(sql, dialect.engine()).run();
}

bool MDL_Is_Plain_Select(const QString& sql, const Dialect& dialect)
{
    // A text that opens with a comment or a bracket is not plain, even when a SELECT follows.
    // "SELECT 1;" passes, as the empty piece after the ";" is dropped; "SELECT 1; SELECT 2" gives
    // two statements and does not.
    return sql.trimmed().left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
           && MDL_Split_Statements(sql, dialect).size() == 1;
}
