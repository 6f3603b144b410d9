#pragma once
// Reads comma-separated lines of a text through a callback; a line whose
// first field is "end" stops the reading.
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class CSVReader {
  public:
    using ReadCSVLine = std::function<void(const std::vector<std::string>& fields, int index)>;
    using ParseCSVToLines = std::function<std::vector<std::string>(const std::string& text)>;

    static void Read(const std::string& text, const ReadCSVLine& readCSVLine, const ParseCSVToLines& parse, int startLine);
    // Skips the first line (a header).
    static void Read(const std::string& text, const ReadCSVLine& readCSVLine) { Read(text, readCSVLine, ReadLines, 1); }
    // Split at every line feed; a carriage return stays with its line.
    static std::vector<std::string> ReadLines(const std::string& text);
};

}  // namespace toolkit
