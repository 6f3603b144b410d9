#pragma once
// A stand-in for an install-attribution service: it may deliver conversion
// data (text keys to text values) once after start-up, or a failure. Nothing
// is fetched; the front end, tests and scenarios deliver what the service
// would. Listeners are called inside Deliver (front ends call it at a frame's
// platform step, World::QueuePlatformCall); a listener added after a delivery
// hears it at once.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Attribution {
public:
    using ConversionData = std::map<std::string, std::string>;
    using Listener = std::function<void(const ConversionData* data, const std::string& error)>;

    // Returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    static void DeliverConversionData(ConversionData data);
    static void DeliverFailure(std::string error);
    static bool delivered();
    static const std::optional<ConversionData>& conversionData();

    static void Reset();
};

}  // namespace engine
