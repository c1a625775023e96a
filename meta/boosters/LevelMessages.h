// The messages that tell the rest of the game what happens to a level: it started, is about to
// end, ended, was quit, or a revive was bought. They are immutable values delivered by the message
// broker; the level's configuration and level line they carry are shared with their owners, which
// subscribers may read but must not keep changing.
//
// `PreEndLevelMsg` reaches every subscriber before `EndLevelMsg` with the same values is
// published, so whatever must see the level line as play left it subscribes to the former.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"
#include "level/config/LevelConfig.h"
#include "level/config/LevelType.h"
#include "meta/boosters/LevelResultType.h"

namespace meta {

using LevelConfigPointer = std::shared_ptr<const level::LevelConfig>;
using LevelDataPointer = std::shared_ptr<app::LevelData>;

// The level has been loaded (model, health, camera, boosters, view); once per load and restart.
class StartLevelMsg {
public:
    ENGINE_TYPE_NAME(StartLevelMsg)
    StartLevelMsg(LevelConfigPointer config, LevelDataPointer data)
        : config_(std::move(config)), data_(std::move(data)) {}

    const LevelConfigPointer& Config() const { return config_; }
    const LevelDataPointer& Data() const { return data_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Config", self.config_);
        v("Data", self.data_);
    }

private:
    LevelConfigPointer config_;
    LevelDataPointer data_;
};

// What the two end messages share: how the level ended, its configuration, its line not yet
// advanced.
class EndLevelMsgBase {
public:
    LevelResultType ResultType() const { return resultType_; }
    const LevelConfigPointer& Config() const { return config_; }
    const LevelDataPointer& Data() const { return data_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ResultType", self.resultType_);
        v("Config", self.config_);
        v("Data", self.data_);
    }

protected:
    EndLevelMsgBase(LevelResultType resultType, LevelConfigPointer config, LevelDataPointer data)
        : resultType_(resultType), config_(std::move(config)), data_(std::move(data)) {}

private:
    LevelResultType resultType_;
    LevelConfigPointer config_;
    LevelDataPointer data_;
};

class PreEndLevelMsg : public EndLevelMsgBase {
public:
    ENGINE_TYPE_NAME(PreEndLevelMsg)
    PreEndLevelMsg(LevelResultType resultType, LevelConfigPointer config, LevelDataPointer data)
        : EndLevelMsgBase(resultType, std::move(config), std::move(data)) {}
};

class EndLevelMsg : public EndLevelMsgBase {
public:
    ENGINE_TYPE_NAME(EndLevelMsg)
    EndLevelMsg(LevelResultType resultType, LevelConfigPointer config, LevelDataPointer data)
        : EndLevelMsgBase(resultType, std::move(config), std::move(data)) {}
};

// The player left the level for the lobby.
class QuitLevelMsg {
public:
    ENGINE_TYPE_NAME(QuitLevelMsg)
    QuitLevelMsg(level::LevelType type, LevelDataPointer data) : type_(type), data_(std::move(data)) {}

    level::LevelType Type() const { return type_; }
    const LevelDataPointer& Data() const { return data_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Type", self.type_);
        v("Data", self.data_);
    }

private:
    level::LevelType type_;
    LevelDataPointer data_;
};

// A rewarded video of a lose popup paid a revive; `ReviveType` names its placement
// ("health_left_popup" or "time_out_popup").
class ReviveUsedMsg {
public:
    ENGINE_TYPE_NAME(ReviveUsedMsg)
    explicit ReviveUsedMsg(std::string reviveType) : reviveType_(std::move(reviveType)) {}

    const std::string& ReviveType() const { return reviveType_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ReviveType", self.reviveType_);
    }

private:
    std::string reviveType_;
};

}  // namespace meta
