#pragma once
// One record of the house-ad catalogue: a promoted application.
#include <string>

namespace services {

struct ClassMyAds {
    std::string _dbName;     // the record's key, also its preference key
    std::string _Name;       // shown under the icon
    std::string _link;       // store link opened on a tap
    std::string _PackName;   // package name for the install check
    int Bonus = 0;
    bool bonusValid = false;  // the bonus field parsed as an integer
    std::string _LinkImage;  // icon address
    std::string _des;        // description, kept but not shown
    int _StateSave = 0;      // stored under _dbName; 1 once launched from the list panel
};

}  // namespace services
