#pragma once

// How the mesh is baked: the agent it is made for and the grid it is rasterised on. Lengths in
// metres, the slope in degrees.
struct NavMeshBuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f; // steepest walkable ground
    float agentClimb = 0.4f;  // highest step walked up
    float cellSize = 0.25f;   // grid cell across; a third to a half of the radius keeps corners true
    float cellHeight = 0.2f;
    int tileSize = 64;          // cells along a tile's side; 0 bakes one tile over everything (no carving)
    float minRegionArea = 2.0f; // square metres: smaller islands are dropped
    int maxObstacles = 1024;    // carving box obstacles present at once
};
