/*
 * Turns level text into a tile array whose y axis points up, so the first text line gets the
 * highest y. The TMX path takes the size and the cell text out of the XML and hands both to the
 * second overload. The CSV path has no declared size and measures one from its lines in a first
 * pass. Both check the size before the tile array is made and give up at a row longer than the
 * width.
 */
#include "games/maze/grid_tmx_reader.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/data/xml.h"
#include "engine/log/log.h"

namespace maze {
namespace {

// Keeps empty pieces: "1,,2" gives three, "1," gives two, and an empty text gives one empty piece.
// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a minus sign but no plus sign, so a leading plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole piece has to be used up: "12" passes, while "12a" stops at the letter and yields
    // none, as does a value too large for T.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Runs before the tile array is allocated, which caps it at 256 x 256 = 65536 cells.
bool SaneSize(int width, int height) {
    return width > 0 && height > 0 && width <= GridTMXReader::kMaxSide && height <= GridTMXReader::kMaxSide;
}

}  // namespace

std::optional<TileDataArray> GridTMXReader::GenerateTileDataFromTMX(std::string_view tmxText) {
    std::string error;
    auto document = engine::xml::Document::Parse(tmxText, &error);
    if (!document) {
        engine::Log::Error("A level map is not XML: " + error);
        return std::nullopt;
    }
    auto map = document->FirstElement("map");
    if (!map) return std::nullopt;
    auto widthText = map->Attribute("width");
    auto heightText = map->Attribute("height");
    // A missing attribute and an unreadable one both end as none here, so the check below reports
    // them alike.
    auto width = widthText ? ParseNumber<int>(*widthText) : std::nullopt;
    auto height = heightText ? ParseNumber<int>(*heightText) : std::nullopt;
    if (!width || !height) {
        engine::Log::Error("A level map's width or height is not a number");
        return std::nullopt;
    }
    if (document->ElementsByTagName("layer").empty()) return std::nullopt;
    auto data = document->FirstElement("data");
    if (!data) return std::nullopt;
    return GenerateTileDataFromTMX(data->InnerText(), *width, *height);
}

std::optional<TileDataArray> GridTMXReader::GenerateTileDataFromTMX(std::string_view data, int width, int height) {
    if (!SaneSize(width, height)) {
        engine::Log::Error("A level map declares an unusable size " + std::to_string(width) + " x " +
                           std::to_string(height));
        return std::nullopt;
    }
    // Read everything first, so a map that does not fit writes nothing.
    std::vector<std::vector<bool>> rows;
    for (std::string_view line : Split(data, '\n')) {
        std::vector<std::string_view> cells = Split(line, ',');
        // A line with too few pieces is skipped and takes no row number. For widths above 1 this
        // drops the blank lines around the cell text, since each splits into a single piece.
        if (static_cast<int>(cells.size()) < width) continue;
        std::vector<bool> row;
        for (std::string_view cell : cells) {
            // Tiled ends a row with a comma when another follows, so "1,0,2," splits into four
            // pieces. Dropping the empty one leaves the three cells of a width of 3.
            if (Trim(cell).empty()) continue;
            // Tiled keeps flip flags in the top bits of an unsigned 32-bit gid, so a flipped tile
            // such as 2147483649 would overflow int. It is not 0 and so becomes floor.
            auto gid = ParseNumber<int64_t>(cell);
            if (!gid) {
                engine::Log::Error("WTF");
                continue;
            }
            row.push_back(*gid != 0);
        }
        if (static_cast<int>(row.size()) > width) {
            engine::Log::Error("A level map row holds " + std::to_string(row.size()) + " cells, more than its width " +
                               std::to_string(width));
            return std::nullopt;
        }
        rows.push_back(std::move(row));
        if (static_cast<int>(rows.size()) > height) {
            engine::Log::Error("A level map holds more rows than its height " + std::to_string(height));
            return std::nullopt;
        }
    }
    TileDataArray tiles(width, height);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            int x = static_cast<int>(c);
            // Turns the row order over: with a height of 5, row 0 lands on y 4 and row 4 on y 0.
            // The length checks above keep x and y inside the array.
            int y = height - 1 - static_cast<int>(r);
            tiles.at(x, y) = TileData(x, y, rows[r][c], false);
        }
    return tiles;
}

std::optional<TileDataArray> GridTMXReader::GenerateTileDataFromCSV(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    int height = 0;
    int width = -1;
    for (std::string_view line : lines)
        if (!Trim(line).empty()) {
            ++height;
            // The first non-blank line alone sets the width. Later lines may be shorter but not
            // longer.
            if (width < 0) width = static_cast<int>(Split(line, ',').size());
        }
    if (height == 0) return std::nullopt;
    if (!SaneSize(width, height)) {
        engine::Log::Error("A CSV level has an unusable size");
        return std::nullopt;
    }
    TileDataArray tiles(width, height);
    for (int i = 0; i < height; ++i) {
        std::vector<std::string_view> cells = Split(lines[static_cast<size_t>(i)], ',');
        if (static_cast<int>(cells.size()) > width) {
            engine::Log::Error("A CSV level line holds more cells than its first line");
            return std::nullopt;
        }
        for (size_t j = 0; j < cells.size(); ++j) {
            auto v = ParseNumber<int>(cells[j]);
            if (!v) {
                // A blank cell is passed over without a log line and its place keeps the array's
                // initial value. Since x comes from j, the cells after it stay in their columns.
                if (!Trim(cells[j]).empty()) engine::Log::Error("WTF");
                continue;
            }
            int x = static_cast<int>(j);
            int y = height - 1 - i;
            // 2 marks a gem, which only a floor cell can carry.
            tiles.at(x, y) = TileData(x, y, *v == 0 || *v == 2, *v == 2);
        }
    }
    return tiles;
}

}  // namespace maze
