/*
 * Splits text into lines with the given parser, cuts each line at its commas and passes the fields
 * to the callback. Quotes have no special meaning, so a quoted comma still separates fields.
 */
#include "toolkit/csv_reader.h"

#include <exception>

#include "engine/log/log.h"

namespace toolkit {

// A final line feed yields an extra empty line, and empty text yields one; Read skips both.
std::vector<std::string> CSVReader::ReadLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t at = text.find('\n', start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void CSVReader::Read(const std::string& text, const ReadCSVLine& readCSVLine, const ParseCSVToLines& parse, int startLine) {
    std::vector<std::string> lines = parse(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) < startLine || lines[i].empty()) continue;
        try {
            std::vector<std::string> fields;
            size_t start = 0;
            for (;;) {
                // Empty fields are kept: "a,,b" gives three.
                size_t at = lines[i].find(',', start);
                fields.push_back(lines[i].substr(start, at == std::string::npos ? std::string::npos : at - start));
                if (at == std::string::npos) break;
                start = at + 1;
            }
            if (fields[0] == "end") return;
            // The index counts skipped and empty lines too. A standard exception thrown by the
            // callback is logged and reading goes on with the next line.
            readCSVLine(fields, static_cast<int>(i));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("CSVReader: line ") + std::to_string(i) + ": " + e.what());
        }
    }
}

}  // namespace toolkit
