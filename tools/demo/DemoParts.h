#pragma once
// The pieces the demo game generator assembles.

#include <string>

class TQelMap;
class TQelMapTree;

// Fills the Db* parts of the live database root.
void FillDemoDatabase();
void BuildDemoMapTree(TQelMapTree& tree);
void BuildDemoTown(TQelMap& map);
void BuildDemoField(TQelMap& map);
// MYR_RT.ini: a complete game needing no resource package, and its title.
std::string DemoIniText();
