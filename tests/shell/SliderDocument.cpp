/*
 * Provides a one-window test document, whose slider writes a channel-5 real, and the block message
 * bytes its Run should send, which defaultBlock assembles piece by piece.
 */
#include "SliderDocument.h"

#include <iterator>
#include <string>

const char* const SLIDER_DOCUMENT = R"(datatable {
    signature = 42;
    real v [0 : 1] = 0 channel 5;
}
window "Run" [400 : 300] {
    page "First" {
        vframe "Frame" expand stretch {
            hslider "Level" id LEVEL [0 : 1] = 0.5 {
                v = LEVEL;
            }
        }
    }
}
)";

std::vector<unsigned char> defaultBlock() {
  std::vector<unsigned char> block = {0xFF, 0xFF, 0xFF, 0xFF, 0x24, 0x00, 0x00, 0x00};
  // Twelve zero bytes follow the eight-byte head.
  block.insert(block.end(), 12, 0x00);
  const unsigned char rest[] = {0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F};
  block.insert(block.end(), std::begin(rest), std::end(rest));
  const std::string name = "Default";
  block.insert(block.end(), name.begin(), name.end());
  // The name ends in a zero byte, so "Default" adds eight bytes to the block.
  block.push_back(0x00);
  return block;
}
