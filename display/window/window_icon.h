// The window's icon: the product's icon, a sum on the dark tutor screen.
#pragma once

struct SDL_Surface;

// A new surface the caller frees; null when SDL has no memory for it.
SDL_Surface* create_window_icon();
