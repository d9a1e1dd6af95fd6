#pragma once
// The bloom's shader, "Custom/CustomBloom", for blits (engine/render/graphics.h):
//   pass 0: the bright part of "_MainTex": each pixel scaled by how far its brightest channel rises above
//           "_Threshold" (0..1), the rest black;
//   pass 1: a tent blur of "_MainTex": four filtered taps, each half of one texel plus "_BlurSize" (a fraction
//           of the picture) off the centre diagonally;
//   pass 2: a plain copy of "_MainTex" (the effect does not use it);
//   pass 3: "_MainTex", read texel for texel, + "_BlurTex" x "_BloomTint" x "_Intensity", with the source's
//           alpha.
// The reads are kept few: software GL spends most of a bloomed frame sampling.

// Registers the shader; again is harmless.
void RegisterCustomBloomShader();
