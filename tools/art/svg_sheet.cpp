// Contact sheet of SVG files rasterised the way the game does it (SDL_image's
// SVG loader), so art can be looked at before it is in a level.
//
//   g++ -std=c++20 -O1 tools/art/svg_sheet.cpp -o build/svg_sheet \
//       $(sdl2-config --cflags --libs) -lSDL2_image
//   build/svg_sheet out.png SCALE BACKGROUND(#rrggbb) a.svg b.svg ...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: svg_sheet OUT.png SCALE #rrggbb FILE.svg...\n");
        return 2;
    }
    const float scale = std::strtof(argv[2], nullptr);
    const unsigned bg = std::strtoul(argv[3] + 1, nullptr, 16);
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    std::vector<SDL_Surface*> parts;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface* probe = IMG_Load(argv[i]);
        if (!probe) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        int w = int(probe->w * scale), h = int(probe->h * scale);
        SDL_FreeSurface(probe);
        SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        parts.push_back(s);
    }
    const int pad = 16, maxRow = 1600;
    int x = pad, y = pad, rowH = 0, width = 0;
    std::vector<SDL_Rect> at;
    for (SDL_Surface* s : parts) {
        if (x + s->w + pad > maxRow && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at.push_back({x, y, s->w, s->h});
        x += s->w + pad;
        if (x > width) width = x;
        if (s->h > rowH) rowH = s->h;
    }
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, y + rowH + pad, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, 0xff000000u | bg);
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(parts[i], nullptr, sheet, &at[i]);
        SDL_FreeSurface(parts[i]);
    }
    int rc = IMG_SavePNG(sheet, argv[1]) == 0 ? 0 : 1;
    SDL_FreeSurface(sheet);
    return rc;
}
