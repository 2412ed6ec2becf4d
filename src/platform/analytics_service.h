#pragma once

namespace platform {

class World;

/// The publisher's analytics service.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
};

}  // namespace platform
