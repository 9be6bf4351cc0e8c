// The command line in any bytes: split as the program splits it and judged. A refused line asks
// for nothing; an accepted one names only what its switches give.
#include "fuzz_support.h"

#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    // The same bytes give two lines: a lone byte E9 is a replacement character read as UTF-8, but
    // é read as Latin-1.
    for (const QString& line : {Fuzz::utf8(data, size), Fuzz::latin1(data, size)}) {
        QStringList arguments;
        bool more = false;
        const qint16 count = MDL_Parse_List(line, arguments, &more);
        Fuzz::require(count == arguments.size() && count <= CommandLineMaxArguments, "the argument count is wrong");
        for (const QString& argument : arguments)
            Fuzz::require(!argument.isEmpty() && !argument.contains(QLatin1Char('\t'))
                              && !argument.contains(QLatin1Char(',')),
                          "an argument holds a separator or is empty");
        // The reader is told of surplus arguments through more, since the list itself stops at the
        // limit and cannot show them.
        const CommandLineRequest request = MDL_Read_Command_Line(arguments, more);
        if (!request.refusal.isEmpty())
            continue;
        Fuzz::require(!more, "a line of more than ten arguments was accepted");
        if (request.login) {
            bool number = false;
            // Only the flag matters. toLongLong clears it for an empty text and also past 64 bits,
            // so 9223372036854775808 would fail the check below.
            request.login->code.toLongLong(&number);
            Fuzz::require(number, "a login code that is not a number was accepted");
        }
        QString file;
        if (request.restore)
            Fuzz::require(!request.restore->database.isEmpty() && !request.restore->file.isEmpty(),
                          "a restore without a database or file was accepted");
        // Neither the answer nor file is checked; the call only has to survive the raw, unsplit
        // line.
        MDL_Is_Backup_Argument(line, &file);
    }
    return 0;
}
