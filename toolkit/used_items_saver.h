#pragma once
// Which numbered items of a pack were used already, kept as JSON text under
// a preference key, so a caller can pick an unused one.
#include <string>

namespace toolkit {

class UsedItemsSaver {
  public:
    static void SetUsedItemNum(const std::string& itemsName, const std::string& pack, int num, int count);
    static void SetLastUploaded(const std::string& itemsName, const std::string& pack);
    static std::string GetLastUploaded(const std::string& itemsName);
    static bool IsReached(const std::string& itemsName);
    static bool IsReached(const std::string& itemsName, const std::string& pack);
    static int GetNotUsedItemNum(const std::string& itemsName, const std::string& pack, int count);
    static int GetNumOfItemssLeft(const std::string& itemsName, const std::string& pack);
};

}  // namespace toolkit
