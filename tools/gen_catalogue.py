#!/usr/bin/env python3
"""Writes the built-in station catalogue, the three texts compiled into the player.

Outputs regions.txt, stations-a.txt (regions 1-21) and stations-b.txt (regions 22-35),
GBK, CR LF between lines, fields joined by " = ". Station names, their order and the
region table are fixed data; frequency labels and stream URLs are made up here, shaped
like a real catalogue's, and every URL host is reserved for documentation (names under
.example or .invalid, addresses in 192.0.2.0/24, 198.51.100.0/24, 203.0.113.0/24), so
no built-in station ever reaches a real server.

Run with no argument to rewrite assets/catalogue/, or give another folder. The output
is the same bytes on every run: all choices come from a generator with a fixed start, and
nothing depends on hash order. Every count the player and its tests rely on is
checked on the finished bytes before anything is written.

Usage: gen_catalogue.py [output folder]
"""

import os
import re
import sys

# [SECTION] Fixed data: regions and station names, in catalogue order.
# Each entry: region name, then its station names separated by "; " (a name may hold
# blanks). Region n is entry n.
REGIONS = [
    ("中央", "音乐之声; 中国之声; 经济之声; 都市之声; 文艺之声; 娱乐广播; 中华之声; 华夏之声; 神州之声; 华夏双语; 银河台; 老年之声; 民族之声; 维语广播; CRI怀旧金曲; CRI都市流行; CRI环球资讯; CRI轻松调频; CRI Hit Fm; CRI写意民谣; CRI英语漫听电台; CRI Music Mix; CRI巅峰体坛; CRI客家之声; CRI闽南之音; CRI Office Radio; CRI国际在线; CRI Easy FM; CRI Capital Service 2; CRI Capital Service 1; CRI Round the Clock; CRI Nairobi 91.9 FM; CRI Perth 104.9FM; CRI Vientiane 93.0 FM; 银河台相声小品频道; 银河台大众评书频道; 银河台古典音乐频道; 银河台中国民乐频道"),
    ("网络", "青檬音乐台; wradio口袋电台; AsiaFM亚洲联播网; 地铁0号线; 广东青少年网络电台; 黑皮驴声; 花开网络电台; 话匣子电台; 华宇之声网络电台; Ibox网络电台; 积木音乐台; 九九网络电台; 开心果网络电台; 猫扑网络电台; 清晨音乐电台; 青大在线网络电台; 青苹果音乐台; 珊瑚虫之声; 时尚NJ吧网络电台; 糖罐子网络电台; 中国同志之声; 中国校园之声; OnFM线上音乐台; 心痛 FM; 萤火虫网络电台; 子夜声线网络电台"),
    ("北京", "北京音乐广播; 北京怀旧金曲; 北京新闻广播; 北京长书广播; 北京文艺广播; 北京交通广播; 北京故事广播; 北京欢乐时光; 北京体育广播; 北京教学广播; 北京外语广播; 北京古典音乐; 北京戏曲曲艺; 北京通俗音乐; 北京爱家广播; 北京城管广播; 北京Hit Fm; 顺义人民广播电台"),
    ("上海", "上海都市792; 上海体育广播; 上海交通广播; 上海经典947; 上海戏剧调频; 上海浦江之声; 上海奉贤人民广播"),
    ("天津", "天津相声广播; 天津小说广播; 天津交通广播; 天津音乐广播; 天津新闻广播; 天津文艺广播; 天津经济广播; 天津娱乐广播; 天津生活广播; 天津戏曲广播; 天津滨海广播; 天津古典音乐; 天津音乐中波; 天津外语广播; 天津区县广播; 天津新闻中波"),
    ("广东", "广东音乐之声; 广东城市之声; 广东新闻频道; 广东南粤之声; 广东南方生活; 广东文体广播; 广东卫星广播; 宝安广播缤纷1043; 宝安广播流连1015; 潮州戏曲频道; 潮州综合频道; 东莞交通音乐台; 东莞新闻综合; 佛山飞跃电台; 佛山真爱电台; 佛山千色电台; 佛山缤纷电台; 佛山顺德电台; 佛山畅游电台; 广州汽车音乐电台; 广州交通电台; 广州新闻电台; 广州花都广播; 广州青少年广播; 鹤山电台; 怀集网络电台; 怀集音乐之声; 江门旅游音乐; 江门新闻综合; 揭阳广播1套; 揭阳广播2套; 开平飞扬广播; 连州广播电台; 清远电台; 汕头生活之声; 汕头交通音乐之声; 汕头新闻资讯之声; 深圳新闻广播; 深圳交通广播; 深圳生活广播; 吴川人民广播; 羊城交通电台; 阳江音乐台; 阳江新闻资讯台; 湛江遂溪电台; 肇庆网络电台; 中山环保旅游; 中山广播电台; 珠海交通文艺; 珠海新闻广播; 珠江经济台"),
    ("浙江", "杭州西湖之声; 杭州交通广播; 杭州新闻广播; 杭州新闻谈话台; 悦动之音广播电台; 湖州都市文艺频率; 湖州交通经济频率; 湖州新闻综合频率; 嘉兴交通经济频率; 嘉兴新闻综合频率; 嘉兴城乡生活频率; 金华交通广播; 金华财富音乐广播; 金华新闻广播; 乐清人民广播电台; 宁波音乐广播; 宁波交通广播; 宁波经济广播; 宁波新闻广播; 宁波YesRadio; 宁波老少广播; 千岛湖之声; 瑞安人民广播; 绍兴县广播电台; 温州经济生活; 温州音乐之声; 温州交通广播; 温州新闻广播; 萧山调频广播; 萧山有线广播; 义乌人民广播; 玉环人民广播电台; 舟山人民广播"),
    ("江苏", "江苏经典流行音乐; 江苏音乐广播; 江苏财经广播; 江苏故事频率; 江苏新闻综合广播; 江苏文艺广播; 江苏金陵之声; 江苏健康广播; 江苏交通广播; 江苏新闻广播; 南京交通频率; 南京汽车音乐频率; 南京体育频率; 南京My Fm; 南京经济频率; 南京新闻频率; 南京曲艺广播; 南京新闻台; 南京经济台; 南京城管频率; 南京城市管理广播; 常熟交通音乐; 常熟经济服务; 常熟新闻综合; 常州交通频率; 常州城市频率; 常州资讯娱乐; 常州戏曲频率; 常州汽车频率; 常州怀旧频率; 常州生活健康; 常州新闻综合; 丹阳交通音乐频率; 丹阳新闻综合频率; 江阴汽车广播; 江阴新闻广播; 南通交通频率; 南通财经频率; 南通新闻频率; 南通音乐频率; 南通生活频率; 邳州人民广播; 苏州音乐广播; 苏州故事广播; 苏州交通广播; 苏州新闻广播; 苏州生活广播; 泰州交通广播; 泰州城市广播; 泰州新闻广播; 武进人民广播电台; 无锡音乐频率; 无锡江南之声; 无锡都市生活; 无锡经济频率; 无锡交通频率; 无锡新闻频率; 徐州生活广播; 徐州交通广播; 徐州音乐广播; 徐州新闻广播; 徐州文艺广播; 扬州交通广播; 扬州新闻广播; 扬州经济广播"),
    ("重庆", "开县人民广播电台"),
    ("黑龙江", "哈尔滨交通广播; 哈尔滨音乐广播; 哈尔滨文艺广播; 哈尔滨城市之声; 哈尔滨新闻广播; 哈尔滨经济广播; 黑河人民广播; 华宇之声; 牡丹江新闻台; 牡丹江都市生活"),
    ("吉林", "吉林交通广播; 吉林故事广播; 吉林新闻广播; 吉林都市110; 吉林音乐广播; 吉林资讯广播; 吉林经济广播; 吉林乡村广播; 吉林旅游893; 吉林健康娱乐广播; 吉林亲爱603; 吉林教育广播; 长春交通之声; 长春都市动听; 长春MYFM88.0; 吉林市交通频率; 吉林市松花江之声; 吉林市新闻频率; 四平大众评书广播; 四平交通文艺广播; 四平新闻综合广播; 通化评书广播; 通化都市广播; 通化交通广播; 通化新闻广播; 延广交通文艺台; 长白山旅游交通之声"),
    ("辽宁", "大连交通广播; 大连都市广播; 大连体育广播; 大连彩虹网络台; 大连少儿广播; 大连新闻广播; 大连财经广播; 大连新城市广播; 丹东生活娱乐频率; 丹东新闻频率; 丹东交通频率; 丹东黄海之声; 抚顺音乐台; 抚顺新闻台; 抚顺交通台; 辽阳评书戏曲广播; 辽阳交通文艺广播; 辽阳音乐广播; 辽阳新闻广播; 盘锦长书戏曲广播; 盘锦生活娱乐广播; 盘锦交通文艺广播; 盘锦新闻广播; 盘山电台949; 盘山电台939; 沈阳交通广播; 沈阳都市广播; 沈阳文艺广播; 沈阳新闻广播; 沈阳经济广播; 沈阳体育休闲广播; 沈阳大耳广播秀"),
    ("山东", "菏泽之声; 菏泽都市之声; 济南音乐广播; 济南交通广播; 济南故事广播; 济南文艺广播; 济南经济广播; 济南新闻广播; 济宁娱乐频率; 济宁交通文艺频率; 济宁新闻频率; 济宁经济生活频率; 青岛交通频道; 青岛新闻广播; 青岛文艺频道; 青岛经济频道; 潍坊音乐广播; 潍坊交通音乐频率; 潍坊新闻频率; 潍坊健康娱乐频率; 潍坊经济生活频率; 烟台音乐频道; 烟台交通频道; 烟台新闻频道; 烟台经济频道; 枣庄生活娱乐广播; 枣庄音乐广播; 枣庄交通文艺广播; 枣庄新闻综合广播; 淄博音乐广播; 淄博交通文艺频道; 淄博经济频道; 淄博新闻频道; 邹平故事音乐频道; 邹平新闻交通频道"),
    ("山西", "山西文艺广播; 晋城新闻综合频率; 晋城交通健康频率; 太原音乐广播; 太原交通广播; 运城新闻综合频道; 运城交通文艺频道"),
    ("陕西", "陕西音乐广播; 陕西交通广播; 陕西青春调频; 陕西秦腔广播; 陕西都市广播; 陕西故事广播; 陕西经济广播; 陕西农村广播; 陕西戏曲广播; 陕西新闻广播; 汉中音乐广播; 西安音乐广播; 西安交通广播; 西安新闻广播; 西安资讯广播; 西安综艺广播"),
    ("河北", "河北音乐广播; 河北文艺广播; 河北交通广播; 河北新闻广播; 河北经济广播; 河北生活广播; 河北农村广播; 河北旅游广播; 邯郸戏曲长书; 邯郸新闻综合; 邯郸交通广播; 邯郸经济文艺; 廊坊长书广播; 廊坊戏曲曲艺频道; 廊坊新闻综合广播; 石家庄长书台; 石家庄音乐台; 石家庄交通台; 石家庄经济台; 石家庄新闻台; 唐山曹妃甸之声; 唐山音乐广播; 唐山交通文艺广播; 唐山新闻综合广播; 唐山经济生活广播; 唐山文化娱乐广播"),
    ("河南", "河南音乐广播; 河南Myradio; 河南交通广播; 河南戏曲广播; 河南新闻广播; 河南经济广播; 河南农村广播; 河南教育广播; 河南旅游广播; 河南真情故事; 河南聊寄心事; 河南生活调频; 河南魅力无限; 河南开卷三十分; 开封交通广播; 开封经济广播; 开封新闻广播; 开封新农村广播; 洛阳交通广播; 洛阳经济广播; 洛阳新闻广播; 南阳交通音乐广播; 南阳文艺生活频率; 南阳综合频率; 南阳新闻频率; 濮阳交通之声; 商丘交通频道; 商丘都市频道; 商丘新闻频道; 郑州音乐广播; 郑州故事广播; 郑州新闻广播; 郑州都市广播; 郑州经济广播; 郑州女性时空; 郑州文娱广播; 郑州新闻广播"),
    ("湖北", "湖北音乐广播; 湖北交通广播; 湖北经济广播; 湖北生活广播; 湖北阳光调频广播; 湖北之声; 黄冈人民广播; 黄石交通经济台; 黄石汽车广播; 黄石新闻频率; 荆门交通音乐台; 荆门城市生活台; 荆门新闻综合台; 荆州交通台; 荆州新闻台; 荆州汽车台; 襄阳交通广播; 襄阳汽车广播; 襄阳新闻广播; 宜昌交通音乐广播; 宜昌都市生活广播; 宜昌新闻综合广播"),
    ("湖南", "湖南音乐之声; 湖南文艺频道; 湖南交通频道; 湖南金鹰之声; 湖南乡村之声; 湖南新闻广播; 湖南经济频道; 湖南旅游频道; 长沙品味音乐广播; 长沙交通音乐广播; 长沙城市之音; 长沙新闻广播; 长沙快乐886; 岳阳快乐1045; 岳阳新闻交通频道; 株洲交通频道"),
    ("海南", "海南新闻广播; 海南国际旅游岛; 海南交通广播; 海南文艺广播"),
    ("江西", "江西音乐广播; 江西交通广播; 江西新闻广播; 江西MY FM 96.9; 江西都市广播; 江西民生广播; 江西农村广播; 江西成功922电台; 江西游友之声; 南昌音乐故事广播; 南昌交通音乐频率; 南昌财富之声频率; 南昌新闻综合频率; 青山湖之声; 上饶交通音乐; 上饶新闻综合; 鹰潭交通广播; 鹰潭新闻广播"),
    ("广西", "广西音乐广播; 广西交通广播; 广西私家车广播; 广西女主播电台; 广西新闻综合广播; 广西北部湾之声; 百色人民广播; 桂林飞扬广播; 桂林新闻综合广播; 南宁大学生互动电台; 钦州音乐广播; 钦州新闻广播; 玉林交通音乐; 玉林新闻综合"),
    ("云南", "云南香格里拉之声; 云南音乐广播; 云南交通之声; 云南经济广播; 云南少儿广播; 云南新闻广播; 云南教育广播; 云南民族广播; 云南农村广播; 云南FM99; 保山人民广播电台; 大理苍洱调频; 德宏孔雀之声; 红河综合广播; 昆明都市调频; 昆明汽车广播; 昆明阳光频率; 丽江人民广播; 普洱茶都调频; 普洱茶都之声"),
    ("内蒙古", "敕勒川之声-爱车资讯; 内蒙古交通之声; 内蒙古音乐之声; 内蒙古评书曲艺; 内蒙古经济生活; 内蒙古新闻广播; 内蒙古蒙古语广播; 内蒙古汉语广播; 内蒙古绿野之声; 包头交通文艺广播; 包头生活娱乐广播; 包头城乡音乐广播; 包头新闻综合广播; 巴彦淖尔河套之声; 巴彦淖尔城市之声; 巴彦淖尔黄河之声; 赤峰交通广播; 赤峰文艺广播; 赤峰汉语广播; 赤峰蒙语广播"),
    ("四川", "成都交通广播; 成都经济广播; 成都文化休闲广播; 成都新闻广播; 成都飞跃调频; 乐山新闻综合广播; 南充人民广播; 攀枝花音乐生活; 攀枝花新闻综合; 自贡盐都音乐台; 自贡人民广播电台"),
    ("贵州", "贵阳女性频率(RP); 贵阳电台交通频率; 贵阳音乐之声SimulRadio; 贵阳电台新闻频率"),
    ("宁夏", "宁夏交通广播; 宁夏经济广播; 宁夏都市广播; 宁夏新闻广播"),
    ("甘肃", "甘肃交通广播; 甘肃都市调频; 甘肃新闻综合广播; 甘肃经济广播; 甘肃农村广播; 甘肃少儿广播; 白银广播新闻综合; 兰州音乐广播; 兰州新闻综合; 兰州生活文艺; 武威人民广播电台"),
    ("青海", "青海藏语频率(RP)"),
    ("西藏", "西藏都市生活; 汉语新闻综合; 藏语康巴(方言); 藏语新闻综合"),
    ("新疆", "新疆交通广播; 新疆新闻广播; 新疆故事广播; 新疆城市广播; 新疆维语广播; 新疆综合广播; 新疆汉语广播; 新疆蒙语广播; 新疆哈语广播; 新疆柯语广播; 克拉玛依都市调频; 克拉玛依维语广播; 克拉玛依新闻频率; 乌鲁木齐旅游音乐; 乌鲁木齐交通广播; 乌鲁木齐新闻广播; 乌鲁木齐经济广播; 乌鲁木齐维语广播; 乌鲁木齐综合广播"),
    ("安徽", "安徽小说评书广播; 安徽音乐广播; 安徽交通广播; 安徽戏曲广播; 安徽新闻综合广播; 安徽生活广播; 安徽MY FM 96.1; 安徽经济广播; 安徽农村广播; 安徽旅游广播; 安庆故事广播; 安庆交通音乐广播; 安庆新闻综合广播; 蚌埠经济生活广播; 池州人民广播; 池州交通旅游广播; 滁州文艺故事频道; 滁州新闻综合频道; 滁州交通音乐频道; 阜阳交通广播; 阜阳新闻广播; 阜阳经济广播; 合肥故事广播; 合肥汽车音乐电台; 合肥交通广播; 合肥新闻综合广播; 淮北交通广播; 淮北经济生活广播; 淮北新闻广播; 马鞍山生活故事广播; 马鞍山交通音乐广播; 马鞍山新闻综合广播; 芜湖交通经济广播; 芜湖新闻综合广播"),
    ("福建", "福建音乐广播; 福建都市广播; 福建新闻广播; 福建经济广播; 福建交通广播; 福建华艺广播; 福建东南在线; 德化人民广播; 福州音乐广播; 福州交通广播; 福州新闻广播; 海峡之声巴士广播; 海峡之声闽南话广播; 海峡之声新闻广播; 海峡之声汽车生活广播; 南平人民广播; 石狮广播电台; 厦门音乐广播; 厦门闽南之声; 厦门经济交通; 厦门新闻广播; 厦门旅游频道; 漳浦人民广播; 漳州综合广播; 漳州文艺广播"),
    ("港澳", "澳门广播中文台; 澳门广播电台; DBC数码大歌台; DBC数码大声台; DBC数码大家台; DBC数码大晒台; DBC数码大戏台; DBC数码大钱台; 凤凰卫视资讯台; 凤凰卫视中文台; 香港电台一台; 香港电台二台; 香港电台三台; 香港电台四台; 香港电台五台; 香港叱咤903; 香港雷霆881; 香港新城知讯台; 香港电台普通话; 香港新城财经台; 香港新城财经台; 香港新城采讯台"),
    ("台湾", "宝岛新声广播; 大爱网路电台; 大汉之音; 大千电台FM99.1; 大树下广播电台; 飞碟国语经典台; 飞碟电台; 飞扬调频895; 复兴广播第一网; 复兴广播电台; 复兴广播第二网; 高屏溪客家电台; 高雄港都983; GoldFm台中92.9; 国立教育台北总台; 国立教育台北总台; 国立教育台东分台; 国立教育莲花分台; 国立教育台中分台; 汉声光华网(短波); 汉声广播调频; 汉声广播电台; 汉声光华网(中波); 台北好事989; 台中好事903; 连花好事935; HitFm台北91.7; HitFm台中91.5; HitFm高雄90.1; 环宇广播; IC之音97.5; ICRT; 佳音经典圣乐; 佳音电台FM90.9; 佳音CCM; 警广台北台; 警广交通网; 警广高雄台; 警广台中台; 警广长青台; 警广新竹台; 警广台南台; 警广花莲台; 警广宜兰台; KissRadio音乐台; KissRadio大苗粟; KissRadio大众台; KissRadio台南知音; KissRadio南投广播; NEWS98新闻网; 苹果线上; POP Radio; 奇美古典音乐; 全国广播音乐网; 全国广播电台; 省都广播电台; 台北之音-音乐; 台北爱乐; 台北之音; 台北都会资讯; 台北健康电台; 台北海洋频道; 台湾之音-华语; 台湾之音-FM; 台湾之音-亚洲; 台湾之音-欧美及方言; 台湾文化广播电台; 太阳广播电台; 台中城市广播; 台中广播; 新客家广播电台; 亚洲卫星音乐台; 亚州电台; 亚太电台; 宜兰中山电台; 银河流行音乐台; 银河网络电台; 云嘉广播电台; 正声台北调频台; 正声台北调幅台; 真心之音电台(64K); 真心之音电台(128K); 中广新闻网; 中广流行网; 中广音乐网; 中广古典网; 中广客家频道"),
]

REGION_TEXT_BYTES = 378
TEXT_A_LAST_REGION = 21
TEXT_A_BYTES = 29974
TEXT_A_LINES = 505
TEXT_B_BYTES = 17129
TEXT_B_LINES = 276
SEP = " = "
EOL = "\r\n"

# Any fixed value; a different one reshuffles the made-up labels and URLs.
START = 0x51A71012

# Rows the player's behaviour is pinned to: (position, region, name, label). Their
# URLs are kept plain: mms://host/path, no port, no query, no blanks.
TELLING_ROWS = [
    (1, 1, "音乐之声", "Net"),
    (4, 1, "都市之声", "FM108.0"),
    (5, 1, "文艺之声", "AM74.7/FM106.6"),
    (506, 22, "广西音乐广播", "FM95.0"),
    (781, 35, "中广客家频道", "None"),
]

# How many labels of each form the catalogue holds (forms as classify_label names them).
LABEL_FORMS = {
    "FM": 405,
    "None": 102,
    "FM/AM": 93,
    "Net": 91,
    "AM": 54,
    "AM/FM": 10,
    "FM/FM": 7,
    "CFM": 6,
    "SW": 4,
    "net": 2,
    "TV": 2,
}
IRREGULAR_LABELS = ["CMF99.4", "Fm97.6", "FM 91.0", " FM102.7", "FM103.6/AM1404 "]

# The URL mix.
URL_MMS = 716  # scheme mms, one of them written "mms:/"
URL_HTTP = 63
URL_HTTP_ASX = 19
URL_HTTP_M3U = 2
URL_RTSP = 1
URL_PREFIXED = 1  # "URL:mms://..."
URL_PORTS = 143
URL_QUERIES = 15
URL_EDGE_BLANKS = 8  # a blank before or after the URL
URL_HOST_BLANKS = 2  # a blank right after "//"

# The only rows equal in name and label: (region, name, label), each twice.
DUPLICATE_ROWS = [(34, "香港新城财经台", "None"), (35, "国立教育台北总台", "None")]

DOC_NETS = ["192.0.2", "198.51.100", "203.0.113"]
DOC_DOMAINS = [".example", ".invalid"]


# [SECTION] Deterministic choices.
class Rng:
    """splitmix64: the same sequence on every Python version and platform."""

    MASK = (1 << 64) - 1

    def __init__(self, start):
        self.state = start & Rng.MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & Rng.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & Rng.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & Rng.MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]

    def shuffled(self, items):
        items = list(items)
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items


class Station:
    def __init__(self, position, region, name):
        self.position = position  # 1-based, in the whole catalogue
        self.region = region
        self.name = name
        self.label = None
        self.scheme = "mms"  # mms, single (mms:/), prefixed (URL:mms://), http, rtsp
        self.ext = ""  # ".asx", ".m3u", ".mp3", ...
        self.port = 0
        self.query = ""
        self.blank = ""  # "", "lead", "trail" or "host"
        self.host = ""
        self.stem = ""
        self.pad = 0  # index into PADS

    def telling(self):
        return any(self.position == row[0] for row in TELLING_ROWS)


def build_stations():
    stations = []
    for region, (_, names) in enumerate(REGIONS, start=1):
        for name in names.split("; "):
            stations.append(Station(len(stations) + 1, region, name))
    return stations


# [SECTION] Frequency labels.
# Stations whose names carry their frequency show it; a few labels are pinned by name.
NAMED_LABELS = {
    "都市之声": "FM108.0",
    "文艺之声": "AM74.7/FM106.6",
    "广西音乐广播": "FM95.0",
    "上海都市792": "AM792",
    "上海经典947": "FM94.7",
    "宝安广播缤纷1043": "FM104.3",
    "宝安广播流连1015": "FM101.5",
    "吉林旅游893": "FM89.3",
    "吉林亲爱603": "AM603",
    "长春MYFM88.0": "FM88.0",
    "盘山电台949": "FM94.9",
    "盘山电台939": "FM93.9",
    "长沙快乐886": "FM88.6",
    "岳阳快乐1045": "FM104.5",
    "江西MY FM 96.9": "FM96.9",
    "江西成功922电台": "FM92.2",
    "安徽MY FM 96.1": "FM96.1",
    "云南FM99": "FM99.0",
    "CRI Nairobi 91.9 FM": "FM91.9",
    "CRI Perth 104.9FM": "FM104.9",
    "CRI Vientiane 93.0 FM": "FM93.0",
    "大千电台FM99.1": "FM99.1",
    "飞扬调频895": "FM89.5",
    "高雄港都983": "FM98.3",
    "GoldFm台中92.9": "FM92.9",
    "HitFm台北91.7": "FM91.7",
    "HitFm台中91.5": "FM91.5",
    "HitFm高雄90.1": "FM90.1",
    "IC之音97.5": "FM97.5",
    "佳音电台FM90.9": "FM90.9",
    "台北好事989": "FM98.9",
    "台中好事903": "FM90.3",
    "连花好事935": "FM93.5",
    "香港叱咤903": "FM90.3",
    "香港雷霆881": "FM88.1",
    # the sound of a television channel
    "凤凰卫视资讯台": "TV",
    "凤凰卫视中文台": "TV",
    # hand-typed spellings a real catalogue carries
    "佛山真爱电台": "CMF99.4",
    "济宁娱乐频率": "Fm97.6",
    "湖北之声": "FM 91.0",
    "兰州生活文艺": " FM102.7",
    "福州新闻广播": "FM103.6/AM1404 ",
}

# Internet-only streams outside the 网络 region (which is internet-only throughout).
INTERNET_ONLY = [
    "音乐之声", "CRI怀旧金曲", "CRI都市流行", "CRI写意民谣", "CRI英语漫听电台", "CRI Music Mix",
    "CRI巅峰体坛", "CRI客家之声", "CRI闽南之音", "CRI Office Radio", "CRI国际在线",
    "CRI Capital Service 1", "CRI Capital Service 2", "银河台相声小品频道", "银河台大众评书频道", "银河台古典音乐频道",
    "银河台中国民乐频道", "北京怀旧金曲", "北京长书广播", "北京欢乐时光", "北京古典音乐",
    "北京戏曲曲艺", "北京通俗音乐", "北京爱家广播", "北京城管广播", "天津相声广播", "天津小说广播",
    "天津古典音乐", "怀集网络电台", "肇庆网络电台", "佛山千色电台", "佛山畅游电台", "悦动之音广播电台",
    "宁波YesRadio", "杭州新闻谈话台", "江苏经典流行音乐", "江苏故事频率", "南京城市管理广播",
    "南京曲艺广播", "常州资讯娱乐", "常州怀旧频率", "华宇之声", "吉林健康娱乐广播", "四平大众评书广播",
    "通化评书广播", "大连彩虹网络台", "沈阳大耳广播秀", "邹平故事音乐频道", "石家庄长书台",
    "河南Myradio", "河南真情故事", "河南聊寄心事", "河南魅力无限", "河南开卷三十分", "长沙品味音乐广播",
    "海南国际旅游岛", "江西游友之声", "青山湖之声", "南宁大学生互动电台", "广西女主播电台",
    "云南香格里拉之声", "敕勒川之声-爱车资讯", "贵阳音乐之声SimulRadio", "福建东南在线",
    "大爱网路电台", "银河网络电台", "苹果线上",
]
# The two internet stations typed in lower case.
INTERNET_LOWER = ["wradio口袋电台", "糖罐子网络电台"]
# No broadcast frequency known. Regions 34 and 35 are like this unless named above.
NO_FREQUENCY = [
    "顺义人民广播电台", "上海奉贤人民广播", "天津区县广播", "开平飞扬广播", "绍兴县广播电台",
    "邳州人民广播", "徐州文艺广播", "黑河人民广播", "盘锦长书戏曲广播", "沈阳体育休闲广播",
    "南阳综合频率", "商丘都市频道", "百色人民广播", "武威人民广播电台",
]
SHORT_WAVE = ["中华之声", "神州之声", "华夏之声", "汉声光华网(短波)"]
CABLE_FM = ["萧山有线广播", "常熟经济服务", "武进人民广播电台", "义乌人民广播", "乐清人民广播电台", "瑞安人民广播"]
MEDIUM_WAVE = ["老年之声", "民族之声", "维语广播", "天津音乐中波", "天津新闻中波", "汉声光华网(中波)"]
INTERNET_REGION = 2
NO_FREQUENCY_REGIONS = (34, 35)

SW_BANDS = [(5900, 6200), (7200, 7450), (9400, 9900), (11600, 12100), (13570, 13870), (15100, 15800)]


def fm_value(rng):
    tenths = 875 + rng.below(206)  # 87.5 to 108.0 MHz
    return f"{tenths // 10}.{tenths % 10}"


def am_value(rng):
    return str(531 + 9 * rng.below(120))  # 531 to 1602 kHz on the 9 kHz raster


def sw_value(rng):
    low, high = rng.pick(SW_BANDS)
    return str(low + 5 * rng.below((high - low) // 5 + 1))


def made_label(form, rng):
    if form == "FM":
        return "FM" + fm_value(rng)
    if form == "AM":
        return "AM" + am_value(rng)
    if form == "FM/AM":
        return f"FM{fm_value(rng)}/AM{am_value(rng)}"
    if form == "AM/FM":
        return f"AM{am_value(rng)}/FM{fm_value(rng)}"
    if form == "FM/FM":
        first, second = fm_value(rng), fm_value(rng)
        while second == first:
            second = fm_value(rng)
        return f"FM{first}/FM{second}"
    if form == "CFM":
        return "CFM" + fm_value(rng)
    if form == "SW":
        return "SW" + sw_value(rng)
    return form  # Net, net, None, TV


def assign_labels(stations, rng):
    by_form = {}  # form -> names, for the lists above
    for form, names in (
        ("Net", INTERNET_ONLY),
        ("net", INTERNET_LOWER),
        ("None", NO_FREQUENCY),
        ("SW", SHORT_WAVE),
        ("CFM", CABLE_FM),
        ("AM", MEDIUM_WAVE),
    ):
        for name in names:
            by_form[name] = form
    used = {}  # name -> labels given to that name, so equal names get different labels

    def give(st, form):
        for _ in range(100):
            label = made_label(form, rng)
            if label not in used.get(st.name, []) or form in ("Net", "net", "None", "TV"):
                break
        st.label = label
        used.setdefault(st.name, []).append(label)

    pool = []
    for st in stations:
        if st.name in NAMED_LABELS:
            st.label = NAMED_LABELS[st.name]
            used.setdefault(st.name, []).append(st.label)
        elif st.name in by_form:
            give(st, by_form[st.name])
        elif st.region == INTERNET_REGION:
            give(st, "Net")
        elif st.region in NO_FREQUENCY_REGIONS:
            give(st, "None")
        else:
            pool.append(st)

    # The rest get the common broadcast forms in the numbers the catalogue needs.
    have = {}
    for st in stations:
        if st.label is not None:
            form = classify_label(st.label)
            have[form] = have.get(form, 0) + 1
    order = rng.shuffled(pool)
    start = 0
    for form in ("FM/AM", "AM/FM", "FM/FM", "AM"):
        count = LABEL_FORMS[form] - have.get(form, 0)
        for st in order[start : start + count]:
            give(st, form)
        start += count
    for st in order[start:]:
        give(st, "FM")


# [SECTION] Stream URLs.
REGION_SLUGS = [
    "cnr", "web", "bj", "sh", "tj", "gd", "zj", "js", "cq", "hlj", "jl", "ln", "sd", "sx", "snx", "heb",
    "hen",
    "hb", "hn", "hi", "jx", "gx", "yn", "nmg", "sc", "gz", "nx", "gs", "qh", "xz", "xj", "ah", "fj", "hk",
    "tw",
]

# Place names and words of station names, as the short codes stream paths use.
PLACES = {
    "北京": "bj", "上海": "sh", "天津": "tj", "广东": "gd", "浙江": "zj", "江苏": "js", "黑龙江": "hlj",
    "吉林市": "jls", "吉林": "jl", "辽宁": "ln", "山东": "sd", "山西": "sx", "陕西": "snx", "河北": "heb",
    "河南": "hen", "湖北": "hb", "湖南": "hn", "海南": "hi", "江西": "jx", "广西": "gx", "云南": "yn",
    "内蒙古": "nmg", "四川": "sc", "贵州": "gz", "宁夏": "nx", "甘肃": "gs", "青海": "qh", "西藏": "xz",
    "新疆": "xj", "安徽": "ah", "福建": "fj", "香港": "hk", "澳门": "mo", "台湾之音": "rti", "台湾": "tw",
    "宝安": "ba", "潮州": "chz", "东莞": "dg", "佛山": "fs", "广州": "gz", "鹤山": "hs", "怀集": "hj",
    "江门": "jm", "揭阳": "jy", "开平": "kp", "连州": "lz", "清远": "qy", "汕头": "st", "深圳": "sz",
    "吴川": "wc", "羊城": "yc", "阳江": "yj", "湛江": "zhj", "肇庆": "zq", "中山": "zs", "珠海": "zh",
    "珠江": "zj", "杭州": "hz", "湖州": "huz", "嘉兴": "jx", "金华": "jh", "乐清": "yq", "宁波": "nb",
    "千岛湖": "qdh", "瑞安": "ra", "绍兴": "sx", "温州": "wz", "萧山": "xs", "义乌": "yw", "玉环": "yh",
    "舟山": "zs", "南京": "nj", "常熟": "cs", "常州": "cz", "丹阳": "dy", "江阴": "jy", "南通": "nt",
    "邳州": "pz", "苏州": "sz", "泰州": "tz", "武进": "wj", "无锡": "wx", "徐州": "xz", "扬州": "yz",
    "开县": "kx", "哈尔滨": "hrb", "黑河": "hh", "牡丹江": "mdj", "长春": "cc", "四平": "sp", "通化": "th",
    "延广": "yb", "长白山": "cbs", "大连": "dl", "丹东": "dd", "抚顺": "fs", "辽阳": "ly", "盘锦": "pj",
    "盘山": "ps", "沈阳": "sy", "菏泽": "hz", "济南": "jn", "济宁": "jin", "青岛": "qd", "潍坊": "wf",
    "烟台": "yt", "枣庄": "zz", "淄博": "zb", "邹平": "zp", "晋城": "jc", "太原": "ty", "运城": "yc",
    "汉中": "hz", "西安": "xa", "邯郸": "hd", "廊坊": "lf", "石家庄": "sjz", "唐山": "ts", "开封": "kf",
    "洛阳": "ly", "南阳": "ny", "濮阳": "py", "商丘": "sq", "郑州": "zz", "黄冈": "hg", "黄石": "hs",
    "荆门": "jm", "荆州": "jz", "襄阳": "xy", "宜昌": "yc", "长沙": "cs", "岳阳": "yy", "株洲": "zz",
    "南昌": "nc", "青山湖": "qsh", "上饶": "sr", "鹰潭": "yt", "百色": "bs", "桂林": "gl", "南宁": "nn",
    "钦州": "qz", "玉林": "yl", "保山": "bs", "大理": "dl", "德宏": "dh", "红河": "hh", "昆明": "km",
    "丽江": "lj", "普洱": "pe", "敕勒川": "clc", "包头": "bt", "巴彦淖尔": "byne", "赤峰": "cf", "成都": "cd",
    "乐山": "ls", "南充": "nc", "攀枝花": "pzh", "自贡": "zg", "贵阳": "gy", "白银": "by", "兰州": "lz",
    "武威": "ww", "克拉玛依": "klmy", "乌鲁木齐": "wlmq", "安庆": "aq", "蚌埠": "bb", "池州": "cz",
    "滁州": "chz", "阜阳": "fy", "合肥": "hf", "淮北": "hb", "马鞍山": "mas", "芜湖": "wh", "德化": "dh",
    "福州": "fz", "海峡之声": "hxzs", "南平": "np", "石狮": "ss", "厦门": "xm", "漳浦": "zp", "漳州": "zz",
    "凤凰卫视": "fh", "台北之音": "tpv", "台北": "tp", "台中": "tc", "高雄": "kh", "台南": "tn", "新竹": "hc",
    "花莲": "hl", "宜兰": "yl", "警广": "pbs", "中广": "bcc", "复兴": "fx", "汉声": "hs", "国立教育": "ner",
    "佳音": "jy", "正声": "cs", "飞碟": "ufo", "大千": "dq", "大汉": "dh", "宝岛": "bd", "大爱": "da",
    "环宇": "hy", "奇美": "qm", "全国": "qg", "亚洲": "yz", "亚州": "yz", "亚太": "yt", "银河台": "yht",
    "银河": "yh", "云嘉": "yj", "真心": "zx", "省都": "sd", "太阳": "ty", "苹果": "pg", "新客家": "xkj",
    "高屏溪": "gpx", "顺义": "sy", "奉贤": "fx", "滨海": "bh", "花都": "hd", "顺德": "sd", "遂溪": "sx",
}
WORDS = {
    "音乐": "yy", "新闻": "xw", "交通": "jt", "经济": "jj", "文艺": "wy", "故事": "gs", "生活": "sh",
    "体育": "ty", "戏曲": "xq", "都市": "ds", "城市": "cs", "农村": "nc", "乡村": "xc", "旅游": "ly",
    "教育": "jy", "综合": "zh", "汽车": "qc", "娱乐": "yl", "评书": "ps", "长书": "cs", "少儿": "se",
    "财经": "cj", "财富": "cf", "健康": "jk", "曲艺": "qy", "外语": "wy", "古典": "gd", "相声": "xs",
    "小说": "xs", "怀旧": "hj", "资讯": "zx", "私家车": "sjc", "女性": "nx", "民族": "mz", "民生": "ms",
    "调频": "fm", "调幅": "am", "流行": "lx", "蒙古语": "mgy", "蒙语": "my", "维语": "wy", "藏语": "zy",
    "哈语": "hy", "柯语": "ky", "汉语": "hy", "客家": "kj", "闽南": "mn", "爱乐": "al", "中华": "zh",
    "华夏": "hx", "神州": "sz", "中国": "zg", "老年": "ln", "文化": "wh", "休闲": "xx", "普通话": "pth",
    "国语": "gy", "经典": "jd", "新城": "xc", "网络": "wl", "网路": "wl", "在线": "zx", "之声": "zs",
    "人民": "rm", "第一": "1", "第二": "2", "一": "1", "二": "2", "三": "3", "四": "4", "五": "5",
    "短波": "sw", "中波": "mw", "海洋": "hy", "圣乐": "sl", "戏剧": "xj", "秦腔": "qq", "青春": "qc",
}
WORD_KEYS = sorted(list(PLACES) + list(WORDS), key=lambda k: (-len(k), k))


def stream_stem(region, name):
    """A short path name from the station's name: place code, then word codes."""
    parts = []
    has_place = False
    i = 0
    while i < len(name):
        for key in WORD_KEYS:
            if name.startswith(key, i):
                if key in PLACES:
                    has_place = True
                    parts.append(PLACES[key])
                else:
                    parts.append(WORDS[key])
                i += len(key)
                break
        else:
            ch = name[i]
            if ch.isascii() and ch.isalnum():
                parts.append(ch.lower())
            i += 1
    stem = "".join(parts)
    if not has_place and len(stem) < 4:
        stem = REGION_SLUGS[region - 1] + stem
    return stem[:8]


def doc_address(rng):
    return f"{rng.pick(DOC_NETS)}.{1 + rng.below(254)}"


def region_hosts(region, rng):
    slug = REGION_SLUGS[region - 1]
    names = [f"live.{slug}.example", f"{slug}radio.example", f"{slug}fm.invalid", f"wm.{slug}tv.example"]
    addresses = [doc_address(rng), doc_address(rng), doc_address(rng)]
    return names, addresses


def take(rng, candidates, count, taken):
    """count stations from candidates not yet in taken, in a shuffled order."""
    chosen = [st for st in rng.shuffled(candidates) if st.position not in taken][:count]
    if len(chosen) != count:
        sys.exit(f"gen_catalogue: only {len(chosen)} of {count} candidates left")
    for st in chosen:
        taken.add(st.position)
    return chosen


def assign_url_forms(stations, rng):
    open_rows = [st for st in stations if not st.telling()]
    in_region = lambda *regions: [st for st in open_rows if st.region in regions]
    elsewhere = [st for st in open_rows if st.region not in (INTERNET_REGION, 34, 35)]
    taken = set()

    # Playlists: mostly the Hong Kong and Taiwan stations; plain HTTP streams mostly
    # the internet-only region's servers.
    asx = take(rng, in_region(35), 10, taken) + take(rng, in_region(34), 4, taken)
    asx += take(rng, elsewhere, URL_HTTP_ASX - len(asx), taken)
    m3u = take(rng, in_region(INTERNET_REGION), URL_HTTP_M3U, taken)
    plain = take(rng, in_region(INTERNET_REGION), 16, taken)
    plain += take(rng, elsewhere, URL_HTTP - URL_HTTP_ASX - URL_HTTP_M3U - len(plain), taken)
    for st in asx:
        st.scheme, st.ext = "http", ".asx"
    for st in m3u:
        st.scheme, st.ext = "http", ".m3u"
    for st in plain:
        st.scheme, st.ext = "http", rng.pick(["", "", ".mp3", ".mp3", ".aac", ".wma"])
    (rtsp,) = take(rng, elsewhere, URL_RTSP, taken)
    rtsp.scheme = "rtsp"
    (prefixed,) = take(rng, open_rows, URL_PREFIXED, taken)
    prefixed.scheme = "prefixed"
    (single,) = take(rng, open_rows, 1, taken)
    single.scheme = "single"

    mms = [st for st in open_rows if st.scheme == "mms"]
    # Ports: streaming servers on their own ports; rtsp on 554.
    rtsp.port = 554
    ported = [rtsp]
    for st in take(rng, plain, 36, set()) + take(rng, asx, 5, set()) + take(rng, m3u, 1, set()):
        st.port = rng.pick([8000, 8000, 8080, 9000, 88, 8010])
        ported.append(st)
    # Explicit mms ports are commoner on the servers of the outer regions.
    mms_inner = [st for st in mms if st.region <= TEXT_A_LAST_REGION]
    mms_outer = [st for st in mms if st.region > TEXT_A_LAST_REGION]
    outer_ports = (URL_PORTS - len(ported)) * 3 // 5
    inner_ports = URL_PORTS - len(ported) - outer_ports
    for st in take(rng, mms_outer, outer_ports, set()) + take(rng, mms_inner, inner_ports, set()):
        st.port = rng.pick([1755, 1755, 1755, 8080, 80])
    ported = [st for st in stations if st.port]
    # Query strings: channel selectors on a shared server.
    plain_free = [st for st in plain if not st.ext]
    queried = take(rng, plain_free, 5, set()) + take(rng, mms, URL_QUERIES - 5, set())
    for st in queried:
        st.query = rng.pick(["?id=", "?channel=", "?sid=", "?ch="]) + str(1 + rng.below(40))
    # Stray blanks, only on mms:// rows without a query.
    blank_free = [st for st in mms if not st.query]
    chosen = take(rng, blank_free, URL_EDGE_BLANKS + URL_HOST_BLANKS, set())
    for n, st in enumerate(chosen):
        st.blank = "host" if n < URL_HOST_BLANKS else ("lead" if n < URL_HOST_BLANKS + 3 else "trail")


def assign_hosts_and_stems(stations, rng):
    hosts = [region_hosts(region, rng) for region in range(1, len(REGIONS) + 1)]
    used_stems = {}
    for st in stations:
        names, addresses = hosts[st.region - 1]
        # The mainland's provincial stations sit more often on bare addresses.
        named_share = 5 if st.region <= TEXT_A_LAST_REGION else 8
        roll = rng.below(10)
        if st.telling() or roll < named_share:
            st.host = names[roll % 2] if st.telling() or roll < named_share - 1 else rng.pick(names[2:])
        else:
            st.host = rng.pick(addresses)
        stem = stream_stem(st.region, st.name)
        key = (st.host, stem)
        n = used_stems.get(key, 0) + 1
        used_stems[key] = n
        st.stem = stem if n == 1 else f"{stem}{n}"


# Extra path text, by how many bytes it adds; the byte sizes of the texts are hit by
# choosing one of these per row.
PADS = [
    ("", ""),
    ("", "1"),
    ("", "64"),
    ("fm/", ""),
    ("", "_128"),
    ("live/", ""),
    ("radio/", ""),
    ("stream/", ""),
    ("live/", "_64"),
    ("live/", "_128"),
    ("radio/", "_128"),
    ("stream/", "_128"),
    ("live/fm/", "_128"),
]
assert all(len(d) + len(s) == n for n, (d, s) in enumerate(PADS))


def url_text(st):
    folder, suffix = PADS[st.pad]
    host = st.host + (f":{st.port}" if st.port else "")
    path = folder + st.stem + suffix + st.ext + st.query
    head = {
        "mms": "mms://",
        "single": "mms:/",
        "prefixed": "URL:mms://",
        "http": "http://",
        "rtsp": "rtsp://",
    }
    url = head[st.scheme] + host + "/" + path
    if st.blank == "host":
        url = url.replace("//", "// ", 1)
    elif st.blank == "lead":
        url = " " + url
    elif st.blank == "trail":
        url = url + " "
    return url


def line_text(st):
    return SEP.join([str(st.region), st.name, st.label, url_text(st)])


def text_of(stations):
    return EOL.join(line_text(st) for st in stations).encode("gbk")


def fit_size(stations, target, rng):
    """Chooses each row's padding so that the text is exactly target bytes."""
    open_rows = [st for st in stations if not st.telling()]
    for st in stations:
        st.pad = 0
    room = target - len(text_of(stations))
    top = len(PADS) - 1
    if room < 0 or room > top * len(open_rows):
        sys.exit(f"gen_catalogue: cannot pad to {target} bytes (room {room})")
    mean = room // len(open_rows)
    for st in open_rows:
        st.pad = max(0, min(top, mean - 3 + rng.below(7)))
    total = sum(st.pad for st in open_rows)
    order = rng.shuffled(open_rows)
    for step in range(len(order) * len(PADS)):
        if total == room:
            break
        st = order[step % len(order)]
        if total < room and st.pad < top:
            st.pad += 1
            total += 1
        elif total > room and st.pad > 0:
            st.pad -= 1
            total -= 1
    if len(text_of(stations)) != target:
        sys.exit(f"gen_catalogue: padding missed {target} bytes")


# [SECTION] Checks on the finished bytes, independent of how they were made.
def classify_label(label):
    """The form of a label, as LABEL_FORMS names it, or "irregular"."""
    number = r"\d+(?:\.\d)?"
    patterns = [
        ("FM", rf"FM{number}"),
        ("AM", rf"AM{number}"),
        ("CFM", rf"CFM{number}"),
        ("SW", rf"SW{number}"),
        ("FM/AM", rf"FM{number}/AM{number}"),
        ("AM/FM", rf"AM{number}/FM{number}"),
        ("FM/FM", rf"FM{number}/FM{number}"),
        ("Net", "Net"),
        ("net", "net"),
        ("None", "None"),
        ("TV", "TV"),
    ]
    for form, pattern in patterns:
        if re.fullmatch(pattern, label):
            return form
    return "irregular"


def url_host_port(url):
    """(scheme, host, port text) of a catalogue URL, blanks and "URL:" set aside."""
    text = url.strip(" ")
    if text.startswith("URL:"):
        text = text[4:]
    scheme, _, rest = text.partition(":")
    rest = rest.lstrip("/").lstrip(" ")
    end = len(rest)
    for ch in "/?":
        if ch in rest:
            end = min(end, rest.index(ch))
    host, _, port = rest[:end].partition(":")
    return scheme, host, port


def reserved_host(host):
    if any(host.endswith(d) and len(host) > len(d) for d in DOC_DOMAINS):
        return True
    head, _, last = host.rpartition(".")
    return head in DOC_NETS and last.isdigit() and 0 <= int(last) <= 255 and str(int(last)) == last


def check(region_bytes, text_a, text_b):
    problems = []

    def expect(ok, what):
        if not ok:
            problems.append(what)

    expect(len(region_bytes) == REGION_TEXT_BYTES, f"region text is {len(region_bytes)} bytes")
    expect(len(text_a) == TEXT_A_BYTES, f"text A is {len(text_a)} bytes")
    expect(len(text_b) == TEXT_B_BYTES, f"text B is {len(text_b)} bytes")
    region_lines = region_bytes.decode("gbk").split(EOL)
    expect(region_lines == [f"{n} = {name}" for n, (name, _) in enumerate(REGIONS, 1)], "region lines")

    lines_a = text_a.decode("gbk").split(EOL)
    lines_b = text_b.decode("gbk").split(EOL)
    expect(len(lines_a) == TEXT_A_LINES and len(lines_b) == TEXT_B_LINES, "line counts")
    rows = []
    split = TEXT_A_LAST_REGION + 1
    texts = (("A", lines_a, range(1, split)), ("B", lines_b, range(split, len(REGIONS) + 1)))
    for text_name, lines, regions in texts:
        for line in lines:
            pieces = line.split(SEP)
            expect(len(pieces) == 4, f"text {text_name}: {line!r} has {len(pieces)} pieces")
            expect(pieces[0].isdigit() and int(pieces[0]) in regions, f"text {text_name}: {line!r}")
            rows.append(pieces + [""] * (4 - len(pieces)))
    expected_rows = [(str(n), name) for n, (_, names) in enumerate(REGIONS, 1) for name in names.split("; ")]
    expect([(r[0], r[1]) for r in rows] == expected_rows, "station names or order")
    for position, region, name, label in TELLING_ROWS:
        row = rows[position - 1]
        expect(row[:3] == [str(region), name, label], f"telling row {position}: {row}")
        expect(re.fullmatch(r"mms://[^/:?\s]+/[^?\s]+", row[3]), f"telling row {position} URL {row[3]!r}")

    forms = {}
    irregular = []
    for row in rows:
        form = classify_label(row[2])
        forms[form] = forms.get(form, 0) + 1
        if form == "irregular":
            irregular.append(row[2])
        # Plausible values: FM 87.5-108.0 MHz in tenths, AM 531-1602 kHz (one pinned
        # row carries a stray "AM74.7"), short wave 3-30 MHz in kHz.
        for band, value in re.findall(r"(C?FM|Fm|CMF|AM|SW) ?(\d+(?:\.\d+)?)", row[2]):
            if band in ("FM", "CFM", "Fm", "CMF"):
                expect(re.fullmatch(r"\d+\.\d", value) and 87.5 <= float(value) <= 108.0, f"FM {row}")
            elif band == "AM" and row[2] != "AM74.7/FM106.6":
                expect(value.isdigit() and 531 <= int(value) <= 1602, f"AM {row}")
            elif band == "SW":
                expect(value.isdigit() and 3000 <= int(value) <= 30000, f"SW {row}")
    expect(sorted(irregular) == sorted(IRREGULAR_LABELS), f"irregular labels {irregular}")
    expect({k: v for k, v in forms.items() if k != "irregular"} == LABEL_FORMS, f"label forms {forms}")
    none_far = sum(1 for r in rows if r[2] == "None" and int(r[0]) in NO_FREQUENCY_REGIONS)
    expect(none_far >= 85, f"only {none_far} None labels in regions 34 and 35")
    internet = [r[2] for r in rows if r[0] == str(INTERNET_REGION)]
    expect(all(label in ("Net", "net") for label in internet), "internet region labels")

    # Rows equal in name and label: exactly the two pairs, each within its region.
    names_labels = {}
    for row in rows:
        names_labels.setdefault((row[1], row[2]), []).append(row[0])
    repeated = sorted((name, label, ids) for (name, label), ids in names_labels.items() if len(ids) > 1)
    wanted = sorted((name, label, [str(region)] * 2) for region, name, label in DUPLICATE_ROWS)
    expect(repeated == wanted, f"repeated rows {repeated}")

    urls = [r[3] for r in rows]
    count = lambda test: sum(1 for u in urls if test(u))
    expect(count(lambda u: u.strip(" ").startswith("mms:")) == URL_MMS, "mms count")
    expect(count(lambda u: u.strip(" ").startswith("mms:/") and not u.strip(" ").startswith("mms://")) == 1,
           "single-slash count")
    expect(count(lambda u: u.startswith("http://")) == URL_HTTP, "http count")
    expect(count(lambda u: u.startswith("http://") and u.endswith(".asx")) == URL_HTTP_ASX, ".asx count")
    expect(count(lambda u: u.startswith("http://") and u.endswith(".m3u")) == URL_HTTP_M3U, ".m3u count")
    expect(count(lambda u: u.startswith("rtsp://")) == URL_RTSP, "rtsp count")
    expect(count(lambda u: u.startswith("URL:mms://")) == URL_PREFIXED, "URL: count")
    expect(count(lambda u: url_host_port(u)[2] != "") == URL_PORTS, "port count")
    expect(all(url_host_port(u)[2].isdigit() for u in urls if url_host_port(u)[2]), "port digits")
    expect(count(lambda u: "?" in u) == URL_QUERIES, "query count")
    expect(count(lambda u: u != u.strip(" ")) == URL_EDGE_BLANKS, "edge blank count")
    expect(count(lambda u: "// " in u) == URL_HOST_BLANKS, "host blank count")
    expect(count(lambda u: u.strip(" ").count(" ") > (1 if "// " in u else 0)) == 0, "blanks inside URLs")
    bad_hosts = [u for u in urls if not reserved_host(url_host_port(u)[1])]
    expect(not bad_hosts, f"hosts not reserved for documentation: {bad_hosts[:3]}")

    if problems:
        sys.exit("gen_catalogue: " + "; ".join(problems))


# [SECTION] Output.
def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "catalogue")
    rng = Rng(START)
    stations = build_stations()
    assign_labels(stations, rng)
    assign_url_forms(stations, rng)
    assign_hosts_and_stems(stations, rng)
    text_a_rows = [st for st in stations if st.region <= TEXT_A_LAST_REGION]
    text_b_rows = [st for st in stations if st.region > TEXT_A_LAST_REGION]
    fit_size(text_a_rows, TEXT_A_BYTES, rng)
    fit_size(text_b_rows, TEXT_B_BYTES, rng)

    region_bytes = EOL.join(f"{n}{SEP}{name}" for n, (name, _) in enumerate(REGIONS, 1)).encode("gbk")
    text_a = text_of(text_a_rows)
    text_b = text_of(text_b_rows)
    check(region_bytes, text_a, text_b)

    os.makedirs(out_dir, exist_ok=True)
    outputs = (("regions.txt", region_bytes), ("stations-a.txt", text_a), ("stations-b.txt", text_b))
    for file_name, data in outputs:
        with open(os.path.join(out_dir, file_name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
