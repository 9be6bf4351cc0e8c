// The PostgreSQL twins of the database functions. Each twin answers exactly as the C++ body of
// the same name (registered for SQLite in database_functions.cpp); the word texts come from
// function_texts.h for both. Twins that read tables are PL/pgSQL, whose bodies are checked only
// when they run, so a base function can be created before the tables it reads.
#include "sql/database_functions.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "sql/function_texts.h"
#include "sql/reading_expressions.h"
#include "sql/reading_functions.h"

#include <QRegularExpression>
#include <vector>

namespace {

// Turns a C string into SQL text that can be pasted into a function body: a null pointer becomes
// the keyword NULL, not an empty text, and a quote is doubled, so a'b becomes 'a''b'. The bytes
// are read as UTF-8, which the Persian words need.
QString literal(const char* text)
{
    if (!text)
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

// Reads exactly `count` entries, so `count` must not exceed the table's length. PostgreSQL arrays
// start at 1, so entry 0 of the C++ table is element 1 in SQL: Months[0] is read as months[1].
QString literalArray(const char* const* texts, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << literal(texts[i]);
    return QStringLiteral("ARRAY[") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// CASE <expression> WHEN '0' THEN ... END over a digit table; digits without a word are left out.
QString digitCase(const QString& expression, const char* const* table)
{
    // The loop reads entries 0 to 9, so a table must hold ten. The CASE has no ELSE: a digit
    // without a word, or a character that is no digit, gives NULL, which is why Get_AH_Harf tests
    // for '0' before it joins a word.
    QString sql = QStringLiteral("CASE ") + expression;
    for (int digit = 0; digit < 10; ++digit) {
        if (table[digit])
            sql += QStringLiteral(" WHEN '%1' THEN %2").arg(digit).arg(literal(table[digit]));
    }
    return sql + QStringLiteral(" END");
}

// Read from the global at each call, so statements built before the program database's name
// changes keep the old schema. The fixed name serves only while the global is empty.
QString programSchema()
{
    return MDL_Pg_Schema(g_DBName_H.isEmpty() ? QStringLiteral("E_Velmaris") : g_DBName_H);
}

// Used in the signature of Get_BGN, so that both its CREATE and its DROP statement name the common
// schema; the other signatures carry no schema and follow the connection's search path.
QString commonSchema()
{
    return MDL_Pg_Schema(g_DBName.isEmpty() ? QStringLiteral("E_Sorvane") : g_DBName);
}

// One form of a twin: its signature (name and argument types, for DROP) and its definition.
struct TwinForm {
    // Written as lower-case argument names, one blank, then the type, with ", " between arguments:
    // MDL_Function_Pg_Drop depends on this shape to strip the names.
    QString signature;
    QString definition;  // everything after the signature
};

// PostgreSQL refuses to replace a function whose return type or argument names have changed; after
// such a change the old form has to be dropped first.
QString createStatement(const TwinForm& form)
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION ") + form.signature + QLatin1Char(' ') + form.definition;
}

// Like the other family functions, expects `name` already in lower case and returns an empty list
// for a name it does not own, which sends twinForms on to the next family.
std::vector<TwinForm> wordFunctions(const QString& name)
{
    // Only the first character counts. '0' has no word and gives NULL, and since || with NULL
    // yields NULL, one unchecked zero would wipe out a whole amount.
    if (name == QLatin1String("get_ah_yek"))
        return {{QStringLiteral("Get_AH_Yek(adad text)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ")
                     + digitCase(QStringLiteral("left(adad, 1)"), FunctionTexts::Units) + QStringLiteral(" $f$")}};
    if (name == QLatin1String("get_ah_sad"))
        return {{QStringLiteral("Get_AH_Sad(adad text)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ")
                     + digitCase(QStringLiteral("left(adad, 1)"), FunctionTexts::Hundreds) + QStringLiteral(" $f$")}};
    // Takes the tens digit and the units digit. Only a leading '1' uses the second one: ('1','5')
    // gives Teens[5], while ('4','7') gives just Tens[4], and the caller adds the word for 7
    // itself.
    if (name == QLatin1String("get_ah_dah"))
        return {{QStringLiteral("Get_AH_Dah(adad_1 text, adad_2 text)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN left(adad_1, 1) = '1' THEN ")
                     + digitCase(QStringLiteral("left(adad_2, 1)"), FunctionTexts::Teens) + QStringLiteral(" ELSE ")
                     + digitCase(QStringLiteral("left(adad_1, 1)"), FunctionTexts::Tens) + QStringLiteral(" END $f$")}};
    if (name != QLatin1String("get_ah_harf"))
        return {};
    // Leading zeros go first, then a short leading group is read, then groups of three. For
    // 1234567, n is 7 and lead is 1: '1' takes scales[(7 - 1) / 3], element 2, million; '234' at
    // pos 2 has after = 3 and takes element 1, thousand; '567' has after = 0 and no scale. A group
    // '000' adds neither words nor scale. The limit of 15 digits matches the four scales, the
    // highest index being 12 / 3 = 4. '0' has its own word, but '00' is empty after trimming and
    // gives NULL, as does text with a sign.
    const QString body = QStringLiteral(R"(RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
    s text; w text; part text; grp text;
    n integer; lead integer; pos integer; after integer;
    j constant text := {joiner};
    scales constant text[] := {scales};
BEGIN
    IF st IS NULL OR vahed IS NULL THEN RETURN NULL; END IF;
    s := left(st, 200);
    IF s !~ '^[0-9]+$' THEN RETURN NULL; END IF;
    IF s = '0' THEN
        w := {zero};
    ELSE
        s := ltrim(s, '0');
        n := length(s);
        IF n = 0 OR n > 15 THEN RETURN NULL; END IF;
        lead := (n - 1) % 3 + 1;
        w := '';
        pos := 1;
        IF lead < 3 THEN
            grp := left(s, lead);
            IF lead = 1 THEN
                w := Get_AH_Yek(grp);
            ELSE
                w := Get_AH_Dah(left(grp, 1), right(grp, 1));
                IF left(grp, 1) <> '1' AND right(grp, 1) <> '0' THEN
                    w := w || j || Get_AH_Yek(right(grp, 1));
                END IF;
            END IF;
            IF n > 3 THEN w := w || scales[(n - lead) / 3]; END IF;
            pos := lead + 1;
        END IF;
        WHILE pos <= n LOOP
            grp := substr(s, pos, 3);
            part := '';
            IF substr(grp, 1, 1) <> '0' THEN part := part || j || Get_AH_Sad(substr(grp, 1, 1)); END IF;
            IF substr(grp, 2, 1) = '1' THEN
                part := part || j || Get_AH_Dah('1', substr(grp, 3, 1));
            ELSE
                IF substr(grp, 2, 1) <> '0' THEN part := part || j || Get_AH_Dah(substr(grp, 2, 1), '0'); END IF;
                IF substr(grp, 3, 1) <> '0' THEN part := part || j || Get_AH_Yek(substr(grp, 3, 1)); END IF;
            END IF;
            -- The leftmost group of three opens with its hundreds, without a joiner.
            IF pos = 1 THEN part := substr(part, length(j) + 1); END IF;
            w := w || part;
            after := n - pos - 2;
            IF after > 0 AND grp <> '000' THEN w := w || scales[after / 3]; END IF;
            pos := pos + 3;
        END LOOP;
    END IF;
    RETURN left(w || ' ' || left(vahed, 20), 100);
END $f$)")
                             .replace(QStringLiteral("{joiner}"), literal(FunctionTexts::Joiner))
                             .replace(QStringLiteral("{scales}"), literalArray(FunctionTexts::Scales, 4))
                             .replace(QStringLiteral("{zero}"), literal(FunctionTexts::Zero));
    // The text form comes first because PostgreSQL checks a LANGUAGE sql body when it is created,
    // and the bigint form calls it. A negative number becomes text with a minus sign, fails the
    // digit test and gives NULL.
    return {{QStringLiteral("Get_AH_Harf(st text, vahed text)"), body},
            {QStringLiteral("Get_AH_Harf(st bigint, vahed text)"),
             QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT Get_AH_Harf(st::text, vahed) $f$")}};
}

std::vector<TwinForm> paymentId()
{
    // A null, blank or '0' code falls back to code2, and a positive noe is put in front. Each
    // digit is weighted from the right, 8 down to 1 for the first eight, then 9 to 15. With noe 2
    // and code '123', '2123' sums to 3*8 + 2*7 + 1*6 + 2*5 = 54, giving 212354. The remainder by
    // 99 fits two digits, padded with a zero, so the result has at most 17 digits and fits bigint.
    // Without a usable code, or with zeros alone, the answer is 0; other characters give NULL.
    const QString body = QStringLiteral(R"(RETURNS bigint LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
    c text; k text := ''; full_code text; total integer := 0; i integer;
BEGIN
    c := left(code, 15);
    IF c IS NULL OR btrim(c, ' ') IN ('', '0') THEN c := left(code2, 15); END IF;
    IF c IS NULL THEN RETURN 0; END IF;
    IF noe > 0 THEN k := noe::text; END IF;
    full_code := left(k || btrim(c, ' '), 15);
    IF full_code = k OR full_code = k || '0' THEN RETURN 0; END IF;
    IF full_code !~ '^[0-9]+$' THEN RETURN NULL; END IF;
    FOR i IN 1 .. length(full_code) LOOP
        total := total + substr(full_code, length(full_code) - i + 1, 1)::integer
                         * CASE WHEN i <= 8 THEN 9 - i ELSE i END;
    END LOOP;
    IF total = 0 THEN RETURN 0; END IF;
    RETURN (full_code || lpad((total % 99)::text, 2, '0'))::bigint;
END $f$)");
    // One body serves three signatures because their argument names are the same. The casts to
    // text pick the first form; PostgreSQL does not turn bigint into text by itself in a function
    // call, so each mix of types needs its own form.
    const QString wrapper = QStringLiteral(
        "RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT PaymentId_Meli(noe, code::text, code2::text) $f$");
    return {{QStringLiteral("PaymentId_Meli(noe integer, code text, code2 text)"), body},
            {QStringLiteral("PaymentId_Meli(noe integer, code bigint, code2 bigint)"), wrapper},
            {QStringLiteral("PaymentId_Meli(noe integer, code bigint, code2 text)"), wrapper},
            {QStringLiteral("PaymentId_Meli(noe integer, code text, code2 bigint)"), wrapper}};
}

std::vector<TwinForm> codeFunctions(const QString& name)
{
    if (name == QLatin1String("paymentid_meli"))
        return paymentId();
    // A code outside 1 to 3, or NULL, gives NULL. V_A_Faktor relies on this: it shows an empty
    // name where the salutation is NULL.
    if (name == QLatin1String("jens"))
        return {{QStringLiteral("Jens(j integer)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE j WHEN 1 THEN %1 WHEN 2 THEN %2 "
                                "WHEN 3 THEN %3 END $f$")
                     .arg(literal(FunctionTexts::Salutations[0]), literal(FunctionTexts::Salutations[1]),
                          literal(FunctionTexts::Salutations[2]))}};
    // A function of the common database: the program database's statements reach it through
    // their search path, as they reach its tables.
    if (name == QLatin1String("get_bgn"))
        return {{commonSchema() + QStringLiteral(".Get_BGN(status bigint)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN status IS NULL THEN NULL "
                                "WHEN status = 1 THEN %1 WHEN status = 2 THEN %2 WHEN status = 3 THEN %3 "
                                "WHEN status = 4 THEN %4 ELSE %5 END $f$")
                     .arg(literal(FunctionTexts::StatusActive), literal(FunctionTexts::StatusWithdrew),
                          literal(FunctionTexts::StatusMoved), literal(FunctionTexts::StatusDeceased),
                          literal(FunctionTexts::StatusArchived))}};
    // Unlike Jens, a NULL or unlisted code gives an empty text here, because the CASE falls
    // through to its ELSE.
    if (name == QLatin1String("noe_pghabz"))
        return {{QStringLiteral("Noe_PGhabz(bgm integer)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE bgm WHEN 1 THEN %1 WHEN 2 THEN %2 "
                                "WHEN 5 THEN %3 ELSE '' END $f$")
                     .arg(literal(FunctionTexts::SheetWithInstitution), literal(FunctionTexts::SheetWithCollector),
                          literal(FunctionTexts::SheetSettled))}};
    // The codes and words come from the shared expression builder, given the argument's name as
    // its input, so `bgm` must match the name in the signature.
    if (name == QLatin1String("noe_ghabz"))
        return {{QStringLiteral("Noe_Ghabz(bgm integer)"),
                 QStringLiteral("RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ")
                     + MDL_Receipt_State_Expression(QStringLiteral("bgm")) + QStringLiteral(" $f$")}};
    // Meant for the result of a MAX: NULL, as over an empty table, gives 1. The text form accepts
    // blanks around the number and a sign, so ' 12 ' gives 13, and returns NULL for anything else,
    // an empty text included. The limit of 18 digits keeps both the cast and the + 1 within
    // bigint.
    if (name == QLatin1String("newcode"))
        return {{QStringLiteral("NewCode(largest bigint)"),
                 QStringLiteral("RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT COALESCE(largest, 0) + 1 $f$")},
                {QStringLiteral("NewCode(largest text)"),
                 QStringLiteral(R"(RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE
    WHEN largest IS NULL THEN 1
    WHEN largest ~ '^\s*[+-]{0,1}[0-9]{1,18}\s*$' THEN regexp_replace(largest, '^\s+|\s+$', '', 'g')::bigint + 1
    END $f$)")}};
    return {};
}

// Date_ADD counts in whole months and cuts the day to the target month's length. '1402/06/31' plus
// 1 gives total = 1402 * 12 + 5 + 1 = 16830, so ny = 1402 and nm = 7, and day 31 becomes 30:
// '1402/07/30'. Negative months work the same way. A malformed date, a day its month does not
// have, a shift beyond 120000 months or a year outside 1 to 9999 gives NULL.
std::vector<TwinForm> dateFunctions(const QString& name)
{
    // Reads the month from characters 6 and 7 and the year from the first four, and joins them
    // without a blank: '1402/03/15' gives months[3] followed by 1402. NULL or a month outside 1 to
    // 12 gives an empty text, not NULL.
    if (name == QLatin1String("get_mah"))
        return {{QStringLiteral("Get_Mah(data text)"), QStringLiteral(R"(RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
    m text;
    months constant text[] := {months};
BEGIN
    m := btrim(substr(data, 6, 2), ' ');
    IF m IS NULL OR m !~ '^[0-9]+$' OR m::integer NOT BETWEEN 1 AND 12 THEN RETURN ''; END IF;
    RETURN months[m::integer] || left(data, 4);
END $f$)")
                                                           .replace(QStringLiteral("{months}"),
                                                                    literalArray(FunctionTexts::Months, 12))}};
    // Esfand's length follows the leap rule of the calendar the C++ side uses (QCalendar's
    // Jalali: the 2820-year cycle).
    if (name == QLatin1String("date_add"))
        return {{QStringLiteral("Date_ADD(d text, months integer)"), QStringLiteral(R"(RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
    y integer; m integer; dd integer; total bigint; ny bigint; nm integer; dim integer;
BEGIN
    IF d IS NULL OR months IS NULL OR abs(months) > 120000 THEN RETURN NULL; END IF;
    IF d !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN RETURN NULL; END IF;
    y := substr(d, 1, 4)::integer;
    m := substr(d, 6, 2)::integer;
    dd := substr(d, 9, 2)::integer;
    IF m NOT BETWEEN 1 AND 12 OR dd < 1 THEN RETURN NULL; END IF;
    dim := CASE WHEN m <= 6 THEN 31 WHEN m <= 11 THEN 30
                WHEN mod((y + 2346) * 683, 2820) < 683 THEN 30 ELSE 29 END;
    IF dd > dim THEN RETURN NULL; END IF;
    total := y::bigint * 12 + (m - 1) + months;
    ny := floor(total / 12.0)::bigint;
    nm := (total - ny * 12)::integer + 1;
    IF ny NOT BETWEEN 1 AND 9999 THEN RETURN NULL; END IF;
    dim := CASE WHEN nm <= 6 THEN 31 WHEN nm <= 11 THEN 30
                WHEN mod((ny + 2346) * 683, 2820) < 683 THEN 30 ELSE 29 END;
    RETURN lpad(ny::text, 4, '0') || '/' || lpad(nm::text, 2, '0') || '/' || lpad(least(dd, dim)::text, 2, '0');
END $f$)")}};
    return {};
}

// `table` and `column` go into the SQL as they stand, so they must be plain identifiers from the
// code, never user input. The {p} mark stays in the text until twinForms fills it.
QString goodsBody(const QString& table, const QString& column)
{
    // Reads the program database's own row first, then lets the database named by `dore` override
    // it. Only the names matched here reach the dynamic statement; any other, or one whose table
    // does not exist, leaves the first result. A row found there wins even when its value is NULL,
    // which is why rows are counted, and by GET DIAGNOSTICS, since EXECUTE does not set FOUND.
    return QStringLiteral(R"(RETURNS text LANGUAGE plpgsql STABLE AS $f$
DECLARE
    result text; yearly text; wanted text; other text; found_rows integer;
BEGIN
    SELECT {column} INTO result FROM {p}.{table} WHERE ID_K = goods;
    wanted := rtrim(left(dore, 15), ' ');
    IF lower(wanted) = 'e_velmaris' THEN
        other := 'e_velmaris';
    ELSIF wanted ~* '^E_RQ_[0-9]{2}$' AND substr(wanted, 6, 2)::integer BETWEEN {first} AND {last} THEN
        other := lower(wanted);
    END IF;
    IF other IS NOT NULL AND to_regclass(quote_ident(other) || '.' || lower('{table}')) IS NOT NULL THEN
        EXECUTE format('SELECT {column} FROM %I.{table} WHERE ID_K = $1', other) INTO yearly USING goods;
        GET DIAGNOSTICS found_rows = ROW_COUNT;
        IF found_rows > 0 THEN result := yearly; END IF;
    END IF;
    RETURN left(result, 50);
END $f$)")
        .replace(QStringLiteral("{table}"), table)
        .replace(QStringLiteral("{column}"), column)
        .replace(QStringLiteral("{first}"), QString::number(GoodsFirstYear))
        .replace(QStringLiteral("{last}"), QString::number(GoodsLastYear));
}

// A link function: the key of `code` in `table` of the accounting database of the period the
// office's settings hold, its schema found by name; `none` with no period (an empty text means:
// read the program database's own table).
QString linkBody(const char* table, const char* key, const char* codeColumn, const char* type, const char* none)
{
    QString body = QStringLiteral(R"(RETURNS {type} LANGUAGE plpgsql STABLE AS $f$
DECLARE
    period integer; place text; result {type};
BEGIN
    SELECT Dore INTO period FROM {p}.K_Setting WHERE ID_SH = 100;
    IF COALESCE(period, 0) = 0 THEN
        {none}
    END IF;
    IF period NOT BETWEEN 1 AND 99 THEN RETURN NULL; END IF;
    place := 'e_rq_' || period;
    IF to_regclass(quote_ident(place) || '.{lower}') IS NULL THEN RETURN NULL; END IF;
    EXECUTE format('SELECT {key} FROM %I.{table} WHERE {code} = $1', place) INTO result USING code;
    RETURN result;
END $f$)");
    // A `none` with text in it is an SQL expression, so 0 becomes RETURN 0;. The other branch uses
    // a scalar subquery, which raises an error if a code matches more than one row.
    const QString fallback = *none ? QStringLiteral("RETURN %1;").arg(QLatin1String(none))
                                   : QStringLiteral("RETURN (SELECT {key} FROM {p}.{table} WHERE {code} = code);");
    // {none} has to be replaced first: the fallback text brings in {key}, {table} and {code} marks
    // of its own, which the later replacements fill.
    return body.replace(QStringLiteral("{none}"), fallback)
        .replace(QStringLiteral("{type}"), QLatin1String(type))
        .replace(QStringLiteral("{lower}"), QString::fromLatin1(table).toLower())
        .replace(QStringLiteral("{table}"), QLatin1String(table))
        .replace(QStringLiteral("{key}"), QLatin1String(key))
        .replace(QStringLiteral("{code}"), QLatin1String(codeColumn));
}

std::vector<TwinForm> readingFunctions(const QString& name)
{
    if (name == QLatin1String("get_idkala"))
        return {{QStringLiteral("Get_IDKala(code text)"), linkBody("A_Kala", "ID_K", "Code_K", "integer", "")}};
    // The key is pasted into the select list as written, so it can carry the cast that makes it
    // fit the text result.
    if (name == QLatin1String("get_id_pr"))
        return {{QStringLiteral("Get_ID_Pr(code integer)"), linkBody("H_Project", "ID_Pr::text", "Code_Pr", "text", "''")}};
    if (name == QLatin1String("get_id_hz"))
        return {{QStringLiteral("Get_ID_Hz(code integer)"), linkBody("H_Hazine", "ID_Hz::text", "Code_Hz", "text", "''")}};
    // Answers with an integer, so the key needs no cast and the value without a period is the
    // number 0, not a text.
    if (name == QLatin1String("get_id_ht"))
        return {{QStringLiteral("Get_ID_HT(code integer)"), linkBody("H_THesab", "ID_HT", "Code_HT", "integer", "0")}};
    // An order without payments gives NULL, not 0, as SUM does over no rows. Rounding is done on
    // numeric, where halves go away from zero: 2.5 becomes 3.
    if (name == QLatin1String("kt_mande"))
        return {{QStringLiteral("KT_Mande(order_code integer)"),
                 QStringLiteral("RETURNS bigint LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT "
                                "round(SUM(Price)::numeric)::bigint FROM {p}.KT_Pardakht WHERE Code_TJ = order_code); "
                                "END $f$")}};
    // Rounds once, after adding the lines: two lines of 1.4 give 2.8 and so 3, where rounding each
    // would give 2. A line with a NULL price or quantity is left out of the sum, and a note
    // without lines gives NULL.
    if (name == QLatin1String("sum_faktor"))
        return {{QStringLiteral("Sum_Faktor(note integer)"),
                 QStringLiteral("RETURNS bigint LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT "
                                "round(SUM(Price * Num_K)::numeric)::bigint FROM {p}.A_FFaktor WHERE Code_F = note); "
                                "END $f$")}};
    // With no receipt yet, the answer is the benefactor's start date; otherwise it is the latest
    // receipt date plus Modat months through Date_ADD, so '1402/03/15' with 3 gives '1402/06/15'.
    // MAX compares text, which follows the calendar only because the dates are zero-padded, year
    // first. A NULL Modat gives NULL once there is a receipt.
    if (name == QLatin1String("datenext"))
        return {{QStringLiteral("DateNext(benefactor integer)"), QStringLiteral(R"(RETURNS text LANGUAGE plpgsql STABLE AS $f$
DECLARE
    last_date text; period integer; start_date text;
BEGIN
    SELECT COALESCE(MAX(Date_S), '') INTO last_date FROM {p}.K_KM_Ghabz WHERE Code_KM = benefactor;
    SELECT Modat, Date_S INTO period, start_date FROM {p}.K_Velmar_M WHERE Code_KM = benefactor;
    last_date := btrim(last_date);
    IF last_date = '' THEN RETURN left(start_date, 10); END IF;
    RETURN Date_ADD(last_date, period);
END $f$)")}};
    if (name == QLatin1String("get_add")) {
        // Builds region, street, rest and plate in that order, skipping a blank or NULL rest or
        // plate along with its separator or caption. A street that is not found, or has no region,
        // gives NULL for the whole address. The result is cut at 110 characters, so a long rest
        // can push out the plate.
        const QString core = QStringLiteral(R"(RETURNS text LANGUAGE plpgsql STABLE AS $f$
DECLARE
    region_name text; street_name text; address text;
BEGIN
    SELECT M.Name_AM, K.Name_AK INTO region_name, street_name
        FROM {p}.AD_Koche K INNER JOIN {p}.AD_Mantaghe M ON K.ID_AM = M.ID_AM WHERE K.ID_AKx = street;
    IF region_name IS NULL OR street_name IS NULL THEN RETURN NULL; END IF;
    address := region_name || ' - ' || street_name;
    IF rtrim(COALESCE(rest, ''), ' ') <> '' THEN address := address || ' - ' || rest; END IF;
    IF rtrim(COALESCE(plate, ''), ' ') <> '' THEN address := address || {plate} || plate; END IF;
    RETURN left(address, 110);
END $f$)")
                                 .replace(QStringLiteral("{plate}"), literal(FunctionTexts::Plate));
        // Both shorter forms end in the text form, which therefore stands first. The casts on the
        // third argument select it by type; a bigint passed on uncast would make the last form
        // call itself.
        return {{QStringLiteral("Get_Add(street integer, rest text, plate text)"), core},
                {QStringLiteral("Get_Add(street integer, rest text)"),
                 QStringLiteral("RETURNS text LANGUAGE sql STABLE AS $f$ SELECT Get_Add(street, rest, NULL::text) $f$")},
                {QStringLiteral("Get_Add(street integer, rest text, plate bigint)"),
                 QStringLiteral("RETURNS text LANGUAGE sql STABLE AS $f$ SELECT Get_Add(street, rest, plate::text) $f$")}};
    }
    if (name == QLatin1String("get_namekala"))
        return {{QStringLiteral("Get_NameKala(goods integer, dore text)"),
                 goodsBody(QStringLiteral("A_Kala"), QStringLiteral("Name_K"))}};
    // The unit's name is read from AN_Kala, not A_Kala. The schema check uses to_regclass, which
    // finds views as well as tables, so either kind will do.
    if (name == QLatin1String("get_vahedkala"))
        return {{QStringLiteral("Get_VahedKala(goods integer, dore text)"),
                 goodsBody(QStringLiteral("AN_Kala"), QStringLiteral("Name_VH"))}};
    return {};
}

// The aid side's names and counts that the suite lists show.
std::vector<TwinForm> aidFunctions(const QString& name)
{
    // Prefers the member whose ID_M_Nesbat is 1, then the lowest Code_AM: with members 5 (relation
    // 3) and 7 (relation 1) the name is that of 7, and without 7 it is that of 5. A file without
    // members gives NULL.
    if (name == QLatin1String("name_norel"))
        return {{QStringLiteral("Name_Norel(file_code integer)"),
                 QStringLiteral("RETURNS text LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT ") + MDL_Aid_Member_Name()
                     + QStringLiteral(" FROM {p}.M_Afrad WHERE Code_M = file_code "
                                      "ORDER BY CASE WHEN ID_M_Nesbat = 1 THEN 0 ELSE 1 END, Code_AM LIMIT 1); END $f$")}};
    // Kind 1 counts every member of the file; any other kind leaves out those with relation 1. The
    // COALESCE keeps members whose relation is NULL, which a bare <> would drop. Of four members,
    // one with relation 1 and one with NULL, kind 1 gives 4 and kind 2 gives 3.
    if (name == QLatin1String("num_afrad"))
        return {{QStringLiteral("Num_Afrad(file_code integer, kind integer)"),
                 QStringLiteral("RETURNS integer LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT COUNT(*) "
                                "FROM {p}.M_Afrad WHERE Code_M = file_code "
                                "AND (kind = 1 OR COALESCE(ID_M_Nesbat, 0) <> 1)); END $f$")}};
    // There is no LIMIT, so Code_AM has to be unique in M_Afrad: a second match would raise an
    // error. An unknown code gives NULL.
    if (name == QLatin1String("name_afrad"))
        return {{QStringLiteral("Name_Afrad(member_code integer)"),
                 QStringLiteral("RETURNS text LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT ") + MDL_Aid_Member_Name()
                     + QStringLiteral(" FROM {p}.M_Afrad WHERE Code_AM = member_code); END $f$")}};
    // The "C" collation sorts by bytes, so the order of the names does not change with the
    // server's locale. NULL names are skipped, and a file without any gives NULL.
    if (name == QLatin1String("get_mxm"))
        return {{QStringLiteral("Get_MXM(file_code integer)"),
                 QStringLiteral("RETURNS text LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT "
                                "string_agg(Name_MXM, ', ' ORDER BY Name_MXM COLLATE \"C\") FROM {p}.MM_MXM "
                                "WHERE Code_M = file_code); END $f$")}};
    // `month` must be the first seven characters of a date, as in '1402/03', which matches
    // '1402/03/15'. Only rows with BGN 1 count; no match gives 0.
    if (name == QLatin1String("num_doctor"))
        return {{QStringLiteral("Num_Doctor(doctor_code integer, month text)"),
                 QStringLiteral("RETURNS integer LANGUAGE plpgsql STABLE AS $f$ BEGIN RETURN (SELECT COUNT(*) "
                                "FROM {p}.D_Moarefi WHERE Code_D = doctor_code AND substr(Date_DM, 1, 7) = month "
                                "AND BGN = 1); END $f$")}};
    return {};
}

// Finds the forms of a twin by asking each family in turn; the first non-empty answer wins, so a
// name must belong to one family only.
std::vector<TwinForm> twinForms(const QString& name)
{
    const QString key = name.toLower();
    // A new family takes effect only once it is listed here, and it must have the same signature
    // as the others, since the list holds plain function pointers of one type.
    for (const auto& family : {wordFunctions, codeFunctions, dateFunctions, readingFunctions, aidFunctions}) {
        std::vector<TwinForm> forms = family(key);
        if (!forms.empty()) {
            // The schema mark is filled in the definitions alone; a {p} written into a signature
            // would reach PostgreSQL unreplaced.
            for (TwinForm& form : forms)
                form.definition.replace(QStringLiteral("{p}"), programSchema());
            return forms;
        }
    }
    return {};
}

}

QStringList MDL_Database_Function_Names()
{
    // Kept by hand beside the name tests in the family functions: a name added here without a
    // branch there yields no statements, and a branch without an entry here stays out of this
    // list.
    return {QStringLiteral("Get_AH_Yek"),   QStringLiteral("Get_AH_Dah"),   QStringLiteral("Get_AH_Sad"),
            QStringLiteral("Get_AH_Harf"),  QStringLiteral("PaymentId_Meli"), QStringLiteral("Jens"),
            QStringLiteral("Noe_PGhabz"),   QStringLiteral("Noe_Ghabz"),    QStringLiteral("NewCode"),
            QStringLiteral("Get_Mah"),      QStringLiteral("Date_ADD"),     QStringLiteral("DateNext"),
            QStringLiteral("KT_Mande"),     QStringLiteral("Sum_Faktor"),   QStringLiteral("Get_Add"),
            QStringLiteral("Get_NameKala"), QStringLiteral("Get_VahedKala"), QStringLiteral("Get_BGN"),
            QStringLiteral("Name_Norel"),   QStringLiteral("Num_Afrad"),    QStringLiteral("Name_Afrad"),
            QStringLiteral("Num_Doctor"),   QStringLiteral("Get_MXM"),      QStringLiteral("Get_IDKala"),   QStringLiteral("Get_ID_Pr"),
            QStringLiteral("Get_ID_Hz"),    QStringLiteral("Get_ID_HT")};
}

QStringList MDL_Function_Pg_Twin(const QString& name)
{
    QStringList statements;
    // Keeps the order of the forms, and the statements should be run in that order, because a
    // wrapper's body is checked against the form it calls.
    for (const TwinForm& form : twinForms(name))
        statements << createStatement(form);
    return statements;
}

QStringList MDL_Function_Pg_Drop(const QString& name)
{
    // The statements carry no CASCADE, so PostgreSQL refuses to drop a function that a view still
    // uses, as V_A_Faktor uses Get_NameKala; such a view has to go first.
    QStringList statements;
    const std::vector<TwinForm> forms = twinForms(name);
    // Wrappers stand after the form they call; drop them first.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        QString types = form->signature;
        // Removes each argument name after an opening bracket or a comma: Get_Add(street integer,
        // rest text) becomes Get_Add(integer, text). Only lower-case names match.
        static const QRegularExpression argumentName(QStringLiteral("(\\(|, )[a-z_0-9]+ "));
        types.replace(argumentName, QStringLiteral("\\1"));
        statements << QStringLiteral("DROP FUNCTION IF EXISTS ") + types;
    }
    return statements;
}
