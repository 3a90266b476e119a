// Group 1 of the scene passes that read pictures: the recording's frame (no
// mip levels), the background picture or video frame, and the recording
// averaged about 20 pixels wide. Post passes bind their three inputs here.
#ifndef VIDEO_GLSL
#define VIDEO_GLSL

layout(set = 1, binding = 0) uniform texture2D video_tex;
layout(set = 1, binding = 1) uniform sampler video_samp;
layout(set = 1, binding = 2) uniform texture2D bg_tex;
layout(set = 1, binding = 3) uniform texture2D small_tex;

vec4 video_at(vec2 uv) { return texture(sampler2D(video_tex, video_samp), uv); }
vec4 video_lod0(vec2 uv) { return textureLod(sampler2D(video_tex, video_samp), uv, 0.0); }
vec4 bg_at(vec2 uv) { return textureLod(sampler2D(bg_tex, video_samp), uv, 0.0); }
vec4 small_at(vec2 uv) { return textureLod(sampler2D(small_tex, video_samp), uv, 0.0); }

#endif
