// What a component that asks for rewarded adverts offers the advert manager: the requester name
// it asks under, and the reward step run when an advert it asked for was watched to the end.
#pragma once

#include <string_view>

namespace lurno {

class AdvertRewardReceiver {
public:
    virtual ~AdvertRewardReceiver() = default;
    virtual std::string_view RequesterName() const = 0;
    virtual void EarnedReward() = 0;
};

}  // namespace lurno
