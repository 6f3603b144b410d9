/*
 * Turns the raw catalogue text into ClassMyAds records and reads the remote settings carried in
 * the bonus fields of the first two. CatalogueOverBounds works on the uncut text, so it can run
 * before any splitting. SplitCatalogueRecords then yields the parts, and ParseCatalogueRecord
 * takes one part with its position. ApplyRemoteSettings needs that same position to tell records 0
 * and 1 from the rest. The functions share no state, and damaged input becomes empty strings or a
 * cleared bonus instead of a dropped record.
 */
#include "services/house_ads/catalogue_parser.h"

#include <algorithm>
#include <charconv>

#include "engine/log/log.h"

namespace services {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        // Empty pieces are kept so that positions hold: "a,,b" gives "a", "" and "b", and an empty
        // text gives one empty part.
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(space);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(space);
    return s.substr(b, e - b + 1);
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

bool ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    const char* begin = t.data();
    // from_chars accepts a leading minus but not a plus.
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, t.data() + t.size(), out);
    // The whole trimmed text must be used up: "12a" stops at the letter and fails. A number too
    // large for int fails through the error code.
    return error == std::errc() && end == t.data() + t.size();
}

}  // namespace

std::string CatalogueOverBounds(const std::string& text) {
    if (text.size() > kMaxCatalogueBytes)
        return engine::Concat(text.size(), " bytes, more than ", kMaxCatalogueBytes);
    size_t records = 0, field = 0, longest = 0;
    for (char c : text) {
        if (c == '*') {
            ++records;
            field = 0;
        } else if (c == ',') {
            field = 0;
        } else {
            longest = std::max(longest, ++field);
        }
    }
    if (records > kMaxCatalogueRecords)
        return engine::Concat(records, " records, more than ", kMaxCatalogueRecords);
    if (longest > kMaxCatalogueFieldLength)
        return engine::Concat("a field of ", longest, " characters, more than ",
                              kMaxCatalogueFieldLength);
    return {};
}

std::vector<std::string> SplitCatalogueRecords(const std::string& text) {
    std::vector<std::string> parts = Split(text, '*');
    // Split returns at least one part, so there is a first one to erase. "x*a*b" leaves "a" and
    // "b".
    parts.erase(parts.begin());
    return parts;
}

ClassMyAds ParseCatalogueRecord(const std::string& part, int index) {
    using P = CatalogueFieldPositions;
    std::vector<std::string> fields = Split(part, ',');
    auto field = [&](int i) { return i < static_cast<int>(fields.size()) ? fields[i] : std::string(); };
    ClassMyAds record;
    record._dbName = field(P::_DBNAME);
    record._Name = field(P::_NAME);
    record._link = field(P::_LINK);
    record._PackName = field(P::_PACK);
    record.bonusValid = ParseInt(field(P::_BONUS), record.Bonus);
    // A failed parse may already have stored a number, as "12a" stores 12, so it is cleared.
    if (!record.bonusValid) record.Bonus = 0;
    record._LinkImage = ReplaceAll(Trim(field(P::_LINKIMAGE)), "=s144", "=s256");
    record._des = Trim(field(P::_DES));
    if (fields.size() < 8)
        engine::Log::Warning(engine::Concat("House ads: record ", index, " has ", fields.size(),
                                            " fields of 8; missing ones read as empty"));
    else if (!record.bonusValid)
        engine::Log::Warning(engine::Concat("House ads: record ", index,
                                            " has a bonus that is not a number; no remote setting"));
    return record;
}

void ApplyRemoteSettings(const ClassMyAds& record, int index, RemoteAdSettings& out) {
    if (!record.bonusValid) return;
    // C++'s % keeps the sign of the dividend, as the format expects.
    int mod = record.Bonus % 10;
    // A bonus of 31 in record 0 gives a first delay of 31 and, as 31 % 10 is 1, turns native on. A
    // bonus of 42 in record 1 gives a delay of 42 and sets the lock.
    if (index == 0) {
        out.hasFirstDelay = true;
        out.firstDelayBetweenInterstitial = static_cast<float>(record.Bonus);
        if (mod == 1) out.activateNative = true;
    } else if (index == 1) {
        out.hasDelay = true;
        out.delayBetweenInterstitial = static_cast<float>(record.Bonus);
        out.hasLockAll = true;
        // Assigned both ways, so a valid bonus ending in another digit lifts the lock.
        out.lockAllGame = mod == 2;
    }
}

}  // namespace services
