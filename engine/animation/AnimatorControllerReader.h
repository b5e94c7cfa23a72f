#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/JsonValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Reads a controller document (assets/animators/*.json):
//
//   { "name": "Pedestrian",
//     "parameters": [ { "name": "Forward", "type": "Float", "default": 0 } ],   Float Int Bool Trigger
//     "layers": [ { "name": "Base", "weight": 1, "ikPass": true, "entry": "Idle",
//                   "anyState": [ transition ],
//                   "states": [ { "name": "Walk", "tag": "Move", "length": 1, "speed": 1,
//                                 "speedParameter": "ShootSpeed", "loop": true,
//                                 "rootVelocity": [0, 0, 1.4], "turnRate": 0,
//                                 "clip": "Walk", "pose": "Walk",                   Stand Walk Crouch Fall
//                                 "events": [ { "time": 0.5, "method": "Step", "argument": "" } ],
//                                 "behaviours": [ { "type": "ShootingAssistant", "fields": { } } ],
//                                 "transitions": [ transition ] } ],
//                   "machines": [ { "name": "Climb", "entry": "Grab", "anyState": [], "behaviours": [],
//                                   "states": [], "machines": [] } ] } ] }
//
//   transition: { "to": "Run", "conditions": [ { "parameter": "Forward", "mode": "Greater",
//                 "threshold": 0.5 } ], "exitTime": 0.9, "duration": 0.1, "offset": 0,
//                 "canTransitionToSelf": false }      If IfNot Greater Less Equals NotEqual
//
// "exitTime" present means the transition waits for it. Event times are normalized. "ikPass" is
// on by default for the first layer only. Anything
// malformed is logged with the controller's name and replaced by its default; the result is
// always a linked controller, empty when the text is no document at all.
//
// A state naming a clip takes it from `clips`: its length and loop unless the state gives its own,
// and its events after the state's.
class AnimatorControllerReader
{
public:
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    static std::shared_ptr<AnimatorController> Read(std::string_view text, std::string_view name,
                                                    const ClipSource& clips = {});
    static std::shared_ptr<AnimatorController> FromJson(const JsonValue& document, std::string_view name,
                                                        const ClipSource& clips = {});
    static std::shared_ptr<AnimatorController> Load(const std::string& path, const ClipSource& clips = {});
};
