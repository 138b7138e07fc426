// Draws the about box's two pictures and writes them as XPM sources, so that
// the repository holds the drawing instead of half a megabyte of pixels.
// Usage: PictureGenerator <output folder>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Colour {
  char key;
  const char* value;
};

using Painter = std::function<char(int x, int y)>;

bool writeXpm(const std::string& path, const std::string& name, int width, int height,
              const std::vector<Colour>& palette, const Painter& paint) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out)
    return false;
  std::fprintf(out, "/* XPM */\nstatic const char* const %s[] = {\n\"%d %d %zu 1\",\n",
               name.c_str(), width, height, palette.size());
  for (const Colour& colour : palette)
    std::fprintf(out, "\"%c c %s\",\n", colour.key, colour.value);
  std::string row(static_cast<std::size_t>(width), ' ');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      row[static_cast<std::size_t>(x)] = paint(x, y);
    std::fprintf(out, "\"%s\"%s\n", row.c_str(), y + 1 < height ? "," : "};");
  }
  return std::fclose(out) == 0;
}

double distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// Splash: a signal leaving a row of sliders over a dusk-blue field.
char splash(int x, int y) {
  constexpr double pi = 3.14159265358979;
  // Frame.
  if (x < 4 || y < 4 || x >= 316 || y >= 316)
    return 'f';
  // Sliders: six tracks with knobs at different heights.
  for (int i = 0; i < 6; ++i) {
    const int track = 50 + i * 44;
    const int knob = 250 - static_cast<int>(40 * (1 + std::sin(i * 1.1)));
    if (y >= 200 && y < 300 && std::abs(x - track) <= 14 && std::abs(y - knob) <= 6)
      return 'k';
    if (y >= 200 && y < 300 && std::abs(x - track) <= 1)
      return 't';
  }
  // The signal: a decaying sine drawn 5 pixels thick.
  const double phase = (x - 20) / 300.0;
  const double wave = 110 - 70 * std::exp(-1.8 * phase) * std::sin(phase * 6 * pi);
  if (x >= 20 && x < 300 && std::abs(y - wave) < 3.0)
    return 'w';
  // Rings around the source of the signal.
  const double r = distance(x, y, 20, 110);
  if (r > 24 && std::fmod(r, 30.0) < 2.0 && x < 180 && y < 190)
    return 'r';
  // Background bands, lighter towards the bottom.
  static const char bands[] = "0123";
  return bands[std::min(3, y / 80)];
}

// The other picture: a night over a piano keyboard with an envelope for a
// mountain range.
char easterEgg(int x, int y) {
  constexpr int keyTop = 380;
  if (y >= keyTop) {
    const int white = x / 30;
    const int within = x % 30;
    // Black keys sit on the borders after C, D, F, G and A.
    const int degree = white % 7;
    const bool blackRight = degree != 2 && degree != 6;
    const bool blackLeft = degree != 0 && degree != 3;
    if (y < keyTop + 80 && ((blackRight && within >= 21) || (blackLeft && within < 9)))
      return 'b';
    return within == 0 || y == keyTop || y == 505 ? 'l' : 'w';
  }
  // The moon with a bite taken out.
  if (distance(x, y, 460, 90) < 45 && distance(x, y, 480, 75) >= 40)
    return 'm';
  // Envelope: attack, decay, sustain, release as a filled ridge.
  double ridge = keyTop;
  if (x < 120)
    ridge = keyTop - x * 2.2;
  else if (x < 220)
    ridge = keyTop - 264 + (x - 120) * 1.2;
  else if (x < 400)
    ridge = keyTop - 144;
  else
    ridge = keyTop - 144 + (x - 400) * 144.0 / 170;
  if (y >= ridge)
    return std::abs(y - ridge) < 3 ? 'e' : 'g';
  // Stars from a fixed pseudo-random sequence.
  const unsigned seed = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
  if ((seed * 2654435761u) % 977 == 0)
    return 's';
  return 'n';
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Colour> splashColours = {{'f', "#1B2A4A"}, {'k', "#F2C14E"}, {'t', "#8FA3BF"},
                                             {'w', "#FF6F59"}, {'r', "#5B7DB1"}, {'0', "#0F1E3D"},
                                             {'1', "#15284F"}, {'2', "#1C3361"}, {'3', "#243F73"}};
  const std::vector<Colour> eggColours = {{'b', "#101010"}, {'l', "#9A9A9A"}, {'w', "#FAFAF5"},
                                          {'m', "#F5E9B8"}, {'e', "#7FE0C8"}, {'g', "#1D3B3A"},
                                          {'s', "#FFFFFF"}, {'n', "#0A0F2C"}};
  const bool written =
      writeXpm(folder + "/splash.xpm", "splash_pixels", 320, 320, splashColours, splash) &&
      writeXpm(folder + "/easterEgg.xpm", "easterEgg_pixels", 570, 506, eggColours, easterEgg);
  if (!written) {
    std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
