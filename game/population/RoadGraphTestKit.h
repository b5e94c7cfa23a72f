#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/population/Node.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/RoadMapPreprocessor.h"
#include "game/population/RoadPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// For the road graph's tests: nodes placed and linked in a small scene, a converter beside them,
// and the read-back map searched by position.
class RoadNodesFixture : public testing::Test
{
protected:
    Node& AddNode(const std::string& name, const Vector3& position, int lineCount = 1)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        Node& node = object.AddComponent<Node>();
        node.LineCount = lineCount;
        nodes.push_back(&node);
        return node;
    }

    static void OneWay(Node& from, Node& to, float spacer = 0.0f) { from.NodeLinks.push_back({&to, spacer}); }
    static void TwoWay(Node& a, Node& b, float spacer = 0.0f)
    {
        OneWay(a, b, spacer);
        OneWay(b, a, spacer);
    }

    // The conversion of the nodes in the order they were added, read back.
    RoadPointArray Convert()
    {
        text = preprocessor.PrebuildRoadPoints(nodes);
        std::string error;
        std::optional<RoadPointArray> map = RoadMapDocument::ReadRoadMap(text, error);
        EXPECT_TRUE(map) << error << "\n" << text;
        return map ? std::move(*map) : RoadPointArray();
    }

    static RoadPoint* At(const RoadPointArray& map, const Vector3& position)
    {
        for (const auto& point : map)
            if (Vector3::Distance(point->Point, position) < 1e-3f)
                return point.get();
        return nullptr;
    }

    HeadlessRunner runner;
    RoadMapPreprocessor& preprocessor =
        runner.GetScene().CreateGameObject("Roads").AddComponent<RoadMapPreprocessor>();
    std::vector<Node*> nodes;
    std::string text;
};
