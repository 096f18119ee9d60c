/*
 * Records each call made on a cSurfaceMaker so tests can inspect it afterwards. The constructor
 * installs this maker through SetSurfaceMaker and keeps the one it replaced, which the destructor
 * restores. Load and Create hand out a fresh address per descriptor and key its record in live.
 * Release erases and counts that record, and the drawing calls append text to it, while keyed
 * copies go to copies.
 */
#pragma once
// The stand-in surface maker of the tests of the per-stage surfaces.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/play/surface_maker.h"

// A surface maker that hands out numbered stand-in descriptors and records what was
// made, filled and copied (a path with "missing" in it fails to load). Installed while
// it lives.
class RecordingMaker : public cSurfaceMaker {
 public:
  struct Made {
    cSurfaceFileRequest request;
    int width = 0, height = 0;
    DDSURFACEDATA* shared = nullptr;
    std::vector<std::string> drawn;
  };
  RecordingMaker() : previous_(SetSurfaceMaker(this)) {}
  ~RecordingMaker() override { SetSurfaceMaker(previous_); }

  DDSURFACEDATA* Load(const cSurfaceFileRequest& request, bool& loaded) override {
    DDSURFACEDATA* sd = New();
    live[sd].request = request;
    loaded = request.path.find("missing") == std::string::npos;
    order.push_back(request.path);
    return sd;
  }
  DDSURFACEDATA* Create(int width, int height) override {
    if (failCreate) return nullptr;
    DDSURFACEDATA* sd = New();
    live[sd].width = width;
    live[sd].height = height;
    return sd;
  }
  void Release(DDSURFACEDATA* sd) override {
    // A descriptor is counted only while it is still in live, so a second release of it adds
    // nothing.
    if (sd) released += static_cast<int>(live.erase(sd));
  }
  // at() throws std::out_of_range for a descriptor never handed out or already released.
  void Share(DDSURFACEDATA* sd, DDSURFACEDATA* shared) override { live.at(sd).shared = shared; }
  void FillPal(DDSURFACEDATA* sd, int x, int y, int w, int h, int colour) override {
    live.at(sd).drawn.push_back("fill " + std::to_string(x) + "," + std::to_string(y) + " " +
                                std::to_string(w) + "x" + std::to_string(h) + " " +
                                std::to_string(colour));
  }
  void FillTransparent(DDSURFACEDATA* sd) override { live.at(sd).drawn.push_back("clear"); }
  void CircleCopy(DDSURFACEDATA* dst, int cx, int cy, int radius, DDSURFACEDATA* src) override {
    live.at(dst).drawn.push_back("circle " + std::to_string(cx) + "," + std::to_string(cy) +
                                 " r" + std::to_string(radius) +
                                 (live.count(src) ? " from hole" : " from ?"));
  }
  void CopyKeyed(DDSURFACEDATA* dst, int x, int y, DDSURFACEDATA* src, int sx, int sy, int w,
                 int h) override {
    copies.push_back({dst, x, y, src, sx, sy, w, h});
  }

  struct Copy {
    DDSURFACEDATA* dst;
    int x, y;
    DDSURFACEDATA* src;
    int sx, sy, w, h;
  };
  std::map<DDSURFACEDATA*, Made> live;
  std::vector<std::string> order;
  std::vector<Copy> copies;
  int released = 0;
  bool failCreate = false;

 private:
  // Each descriptor is the address of its own byte, and cells_ owns that byte until the maker
  // dies, so an address is never reused after Release.
  DDSURFACEDATA* New() {
    cells_.emplace_back(new char);
    return reinterpret_cast<DDSURFACEDATA*>(cells_.back().get());
  }
  std::vector<std::unique_ptr<char>> cells_;
  cSurfaceMaker* previous_;
};
