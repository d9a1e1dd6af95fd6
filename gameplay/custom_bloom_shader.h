#pragma once
// The bloom's shader, "Custom/CustomBloom", for blits (engine/render/graphics.h):
//   pass 0: the bright part of "_MainTex": each pixel scaled by how far its brightest channel rises above
//           "_Threshold" (0..1), the rest black;
//   pass 1: a 3 x 3 tent blur of "_MainTex", its taps one texel plus "_BlurSize" (a fraction of the picture) apart;
//   pass 2: a plain copy of "_MainTex" (the effect does not use it);
//   pass 3: "_MainTex" + "_BlurTex" x "_BloomTint" x "_Intensity", with the source's alpha.

// Registers the shader; again is harmless.
void RegisterCustomBloomShader();
